#include "fuzz/support/FuzzFixture.h"

#include "fixtures/ScratchFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace vh::fuzz
{
namespace
{
// A JUCE assertion is not a crash: hostile input trips some of JUCE's own
// (invalid UTF-8 in String::fromUTF8, an XML text element in
// ValueTree::fromXml) and JUCE then carries on safely. Each assertion site is
// printed once, so the runner can list them; sanitizer reports, crashes,
// leaks and timeouts are what fail a run.
class AssertionSites final : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure"))
        {
            const std::lock_guard<std::mutex> lock (mutex);
            if (! seen.insert (message.toStdString()).second)
                return;
        }

        std::cerr << message << std::endl;
    }

    std::mutex mutex;
    std::set<std::string> seen;
};

juce::MemoryBlock& initialState()
{
    static juce::MemoryBlock state;
    return state;
}

VarnholdAudioProcessor* instance = nullptr;

// libFuzzer ends the process with exit(): the processor and JUCE go first,
// before the static objects that JUCE checks on its way out. Registered at
// start and again once the processor stands (so that it runs before the
// statics the processor created die); the first call does the work.
bool shutDownDone = false;

void shutDown()
{
    if (std::exchange (shutDownDone, true))
        return;

    delete instance;
    instance = nullptr;
    juce::shutdownJuce_GUI();
}
} // namespace

void initialiseJuce()
{
    juce::initialiseJuce_GUI();
    // Never deleted, so that it outlives whatever logs while the process ends.
    static auto* logger = new AssertionSites();
    juce::Logger::setCurrentLogger (logger);
    std::atexit (shutDown);
}

const juce::File& scratchFolder()
{
    static fixtures::ScratchFolder scratch { "varnhold-fuzz" };
    return scratch.path();
}

platform::FolderLayout scratchFolders() { return platform::FolderLayout::under (scratchFolder()); }

juce::File writeInput (const juce::File& file, const std::uint8_t* data, std::size_t size)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
    return file;
}

VarnholdAudioProcessor& processor()
{
    if (instance == nullptr)
    {
        instance = new VarnholdAudioProcessor (scratchFolders());
        instance->prepareToPlay (48000.0, 256);
        instance->getStateInformation (initialState());
        std::atexit (shutDown);
    }

    return *instance;
}

void restoreInitialState()
{
    auto& p = processor();
    p.setStateInformation (initialState().getData(), (int) initialState().getSize());
}

void renderBlock()
{
    static juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 13, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 1);
    processor().processBlock (buffer, midi);
}

void runPendingMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (0); }
int initialiseWithProcessor()
{
    initialiseJuce();
    processor();
    return 0;
}
void runPendingMessagesNowAndThen()
{
    static int callsSinceMessages = 0;

    if (++callsSinceMessages >= 256)
    {
        runPendingMessages();
        callsSinceMessages = 0;
    }
}
} // namespace vh::fuzz
