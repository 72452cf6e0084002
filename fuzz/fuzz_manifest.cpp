// The sample manifest: the sound engine built from any manifest text over a
// sample folder that holds one short WAV file, which the seed manifests name.
#include "fuzz/support/FuzzFixture.h"

#include "processor/SoundEngine.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
juce::File sampleFolder() { return vh::fuzz::scratchFolder().getChildFile ("samples"); }

// The one recording the seed manifests point at: 0.1 s of a 440 Hz tone.
void writeSampleFile()
{
    const auto file = sampleFolder().getChildFile ("varnhold/1_kick_voice1_var1_1.wav");
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> tone (1, 4410);
    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / 44100.0f));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 16, {}, 0));
    writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vh::fuzz::initialiseJuce();
    writeSampleFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The engine takes the manifest as text; bytes that are no UTF-8 text
    // never reach it (the embedded manifest is ASCII).
    const auto* bytes = reinterpret_cast<const char*> (data);
    if (size > 1 << 20 || ! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return -1;

    vh::SoundEngine engine { juce::String::fromUTF8 (bytes, (int) size), sampleFolder() };
    return 0;
}
