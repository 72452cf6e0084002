// The editor: from createEditor to the first painted frame at each UI size,
// beside JUCE's generic editor for the same processor; and one step of the
// pad display with forty voices sounding, beside one 512-sample processBlock
// of the same voices.
#include "bench/BenchLibrary.h"
#include "bench/BenchResults.h"
#include "editor/QSREditorSettings.h"

#include <BinaryData.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace vh::bench
{
namespace
{
constexpr int blockSize = 512;

BenchLibrary& editorLibrary()
{
    static BenchLibrary instance (1.0);
    return instance;
}

void storeSize (const platform::FolderLayout& folders, int id)
{
    QSREditorSettings settings (QSREditorSettings::fileIn (platform::userDataFolder (folders, "Ostrelan", "Varnhold")));
    settings.settingsTree.getOrCreateChildWithName (settings.guiKey, nullptr).setProperty (settings.sizeKey, id, nullptr);
    settings.save();
}

/** Times `open` (which answers the editor) and the editor's first frame,
    painted as the window would be; the editor's destruction is not timed. */
template <typename Open>
void timeFirstFrames (benchmark::State& state, VarnholdAudioProcessor& processor, const std::string& key, Open&& open)
{
    double totalSeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<juce::AudioProcessorEditor> editor (open());
        const auto frame = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (frame.getPixelData());
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (seconds);
        totalSeconds += seconds;

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    results()[key] = totalSeconds * 1000.0 / (double) state.iterations();
}

void EditorFirstFrame (benchmark::State& state)
{
    const auto id = (int) state.range (0);
    VarnholdAudioProcessor processor (editorLibrary().folders());
    storeSize (processor.folders, id);

    timeFirstFrames (state, processor, "editor.open." + std::to_string (id),
                     [&] { return processor.createEditorIfNeeded(); });
}

void GenericEditorFirstFrame (benchmark::State& state)
{
    VarnholdAudioProcessor processor (editorLibrary().folders());

    timeFirstFrames (state, processor, "editor.open.generic",
                     [&]
                     {
                         auto* editor = new juce::GenericAudioProcessorEditor (processor);
                         processor.editorBeingDeleted (editor); // it is not the processor's active editor
                         return editor;
                     });
}

/** What every editor pays before it paints: decoding the embedded images
    (each editor decodes its own, without an image cache). */
void EditorImageDecoding (benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        {
            if (! juce::String (BinaryData::originalFilenames[i]).endsWith (".png"))
                continue;
            int size = 0;
            const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
            benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (data, (size_t) size).getPixelData());
        }
    }
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    results()["editor.decode"] = seconds * 1000.0 / (double) state.iterations();
}

void PadDisplayStep (benchmark::State& state)
{
    VarnholdAudioProcessor processor (editorLibrary().folders());
    processor.prepareToPlay (44100.0, blockSize);
    startFortyVoices (processor);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto* timer = dynamic_cast<juce::Timer*> (editor.get());
    timer->stopTimer(); // stepped here only
    timer->timerCallback(); // lights the sounding pads once

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        timer->timerCallback();
    const auto ns = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();
    results()["editor.padStep"] = ns / (double) state.iterations();

    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

void ProcessBlockOfTheSameVoices (benchmark::State& state)
{
    VarnholdAudioProcessor processor (editorLibrary().folders());
    processor.prepareToPlay (44100.0, blockSize);
    startFortyVoices (processor);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer none;

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        keepVoicesSounding (processor.engine, blockSize);
        buffer.clear();
        processor.processBlock (buffer, none);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    const auto ns = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();
    results()["editor.padStepReference"] = ns / (double) state.iterations();
}
} // namespace

BENCHMARK (EditorFirstFrame)->DenseRange (1, 4)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (GenericEditorFirstFrame)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (EditorImageDecoding)->Unit (benchmark::kMillisecond);
BENCHMARK (PadDisplayStep)->Unit (benchmark::kNanosecond);
BENCHMARK (ProcessBlockOfTheSameVoices)->Unit (benchmark::kMicrosecond);
} // namespace vh::bench
