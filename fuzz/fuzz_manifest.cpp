// The sample manifest: the sound engine built from any manifest text over a
// sample folder that holds one short WAV file, which the seed manifests name.
#include "fixtures/WavWriter.h"
#include "fuzz/support/FuzzFixture.h"
#include "processor/SoundEngine.h"

namespace
{
juce::File sampleFolder() { return vh::fuzz::scratchFolder().getChildFile ("samples"); }

// The one recording the seed manifests point at: 0.1 s of a 440 Hz tone.
void writeSampleFile()
{
    vh::fixtures::writeSineWav (
        sampleFolder().getChildFile ("varnhold/1_kick_voice1_var1_1.wav"), 440.0, 4410, 44100.0, 0.5f, 1, 16);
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
