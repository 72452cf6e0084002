// Sounds: decoding, conversion to the engine rate, and files that cannot be used.
#include "tests/processor/SamplerTestHelpers.h"

#include <algorithm>
#include <cstring>
#include <functional>

using namespace vh;
using namespace vh::test;

namespace
{
TEST (SamplerSound, A48kRecordingIsConvertedToTheEngineRate)
{
    TempFolder temp;
    vh::fixtures::writeSineWav (temp.file ("a.wav"), 1000.0, 4800, 48000.0);
    SamplerSound sound (36, temp.file ("a.wav"), 44100.0);

    ASSERT_EQ (sound.getNumVariations(), 1);
    // The duration stays the same: 4800 × 44100 / 48000 = 4410.
    EXPECT_EQ (sound.getVariation (0).getNumSamples(), 4410);
    EXPECT_EQ (sound.getVariation (0).getNumChannels(), 2);
}

TEST (SamplerSound, AnUpsampledRecordingKeepsItsEnd)
{
    TempFolder temp;
    vh::fixtures::writeConstantWav (temp.file ("a.wav"), 1000, 0.5f, 22050.0);
    SamplerSound sound (36, temp.file ("a.wav"), 44100.0);

    ASSERT_EQ (sound.getNumVariations(), 1);
    const auto& v = sound.getVariation (0);
    ASSERT_EQ (v.getNumSamples(), 2000);
    // Doubling the rate turns 1000 samples into 2000, so index 1500 lies past the length of the
    // source. A conversion that stopped after 1000 output samples would leave zero here. The
    // tolerance allows for interpolation.
    EXPECT_NEAR (v.getSample (0, 1500), 0.5f, 0.01f) << "the second half is the recording, not silence";
}

TEST (SamplerSound, AMonoRecordingBecomesTwoIdenticalChannels)
{
    TempFolder temp;
    vh::fixtures::writeSineWav (temp.file ("a.wav"), 440.0, 500);
    SamplerSound sound (36, temp.file ("a.wav"), 44100.0);

    const auto& v = sound.getVariation (0);
    ASSERT_EQ (v.getNumSamples(), 500);
    // Compared exactly, since the second channel has to be the same data and not a separately
    // computed approximation.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (v.getSample (0, i), v.getSample (1, i));
    // Two silent channels would be identical too, so one sample has to be different from zero.
    EXPECT_NE (v.getSample (0, 10), 0.0f);
}

TEST (SamplerSound, OnlyTheFirstTwoChannelsOfAWiderRecordingAreKept)
{
    TempFolder temp;
    juce::AudioBuffer<float> three (3, 100);
    // The channels hold 0.1, 0.2 and 0.3, so each can be told apart and a third channel mixed into
    // the others would show.
    for (int c = 0; c < 3; ++c)
        juce::FloatVectorOperations::fill (three.getWritePointer (c), 0.1f * (float) (c + 1), 100);
    vh::fixtures::writeWav (temp.file ("three.wav"), three, 44100.0);

    SamplerSound sound (36, temp.file ("three.wav"), 44100.0);
    ASSERT_EQ (sound.getNumVariations(), 1);
    EXPECT_FLOAT_EQ (sound.getVariation (0).getSample (0, 50), 0.1f);
    EXPECT_FLOAT_EQ (sound.getVariation (0).getSample (1, 50), 0.2f);
}

TEST (SamplerSound, AFileTooLargeToReadWholeIsStreamedAndKeepsTwoChannels)
{
    TempFolder temp;
    constexpr int frames = 1200000; // 8 channels of 32-bit floats: over 38 MB on disk
    juce::AudioBuffer<float> eight (8, frames);
    for (int c = 0; c < 8; ++c)
        juce::FloatVectorOperations::fill (eight.getWritePointer (c), 0.1f * (float) (c + 1), frames);
    vh::fixtures::writeWav (temp.file ("eight.wav"), eight, 44100.0);
    // Guards the premise of the test: 1200000 × 8 × 4 bytes are 38400000, against 33554432 for 32
    // MB. If the writer used a smaller sample format, the file could drop below that and the test
    // would no longer exercise a large file.
    ASSERT_GT (temp.file ("eight.wav").getSize(), 32 * 1024 * 1024);

    SamplerSound sound (36, temp.file ("eight.wav"), 44100.0);
    ASSERT_EQ (sound.getNumVariations(), 1);
    const auto& v = sound.getVariation (0);
    EXPECT_EQ (v.getNumSamples(), frames);
    // The very last frame shows that the reading got to the end of the file, and the middle one
    // below that the second channel was kept as well.
    EXPECT_FLOAT_EQ (v.getSample (0, frames - 1), 0.1f);
    EXPECT_FLOAT_EQ (v.getSample (1, frames / 2), 0.2f);
}

// A recording of `length` samples at one rate and the length it has to have at the other.
struct LengthCase
{
    double sourceRate, targetRate;
    int length, convertedLength;
};

// This suite has no name generator, so its tests are merely numbered and this text is what
// identifies a failing row.
void PrintTo (const LengthCase& c, std::ostream* os)
{
    *os << c.length << " samples from " << c.sourceRate << " to " << c.targetRate;
}

class ConvertedLength : public ::testing::TestWithParam<LengthCase>
{};

// The exact length is length × target / source. Halves go to the even neighbour: 5 samples at half
// the rate give 2.5 and become 2, while 7 give 3.5 and become 4.
TEST_P (ConvertedLength, IsTheSourceLengthOverTheRatioRoundedHalfToEven)
{
    const auto& c = GetParam();
    TempFolder temp;
    vh::fixtures::writeConstantWav (temp.file ("a.wav"), c.length, 0.5f, c.sourceRate);

    SamplerSound sound (36, temp.file ("a.wav"), c.targetRate);
    ASSERT_EQ (sound.getNumVariations(), 1);
    EXPECT_EQ (sound.getVariation (0).getNumSamples(), c.convertedLength);
    EXPECT_EQ (sound.getVariation (0).getNumChannels(), 2);
}

// The ties are what tell the rounding rules apart: rounding halves up would make 3 of 2.5 and 5 of
// 4.5. The row with 0.5 gives length 0, and the test still expects a variation with two channels
// there, so an empty result is not dropped.
INSTANTIATE_TEST_SUITE_P (SamplerSound,
                          ConvertedLength,
                          ::testing::Values (LengthCase { 88200.0, 44100.0, 3, 2 },     // 1.5
                                             LengthCase { 88200.0, 44100.0, 5, 2 },     // 2.5
                                             LengthCase { 88200.0, 44100.0, 9, 4 },     // 4.5
                                             LengthCase { 88200.0, 44100.0, 7, 4 },     // 3.5
                                             LengthCase { 176400.0, 44100.0, 2, 0 },    // 0.5
                                             LengthCase { 48000.0, 44100.0, 100, 92 },  // 91.875
                                             LengthCase { 44100.0, 48000.0, 100, 109 }, // 108.84
                                             LengthCase { 44100.0, 96000.0, 4410, 9600 }));

TEST (SamplerSound, ConvertsAgainFromTheOriginalsForANewRate)
{
    TempFolder temp;
    vh::fixtures::writeConstantWav (temp.file ("a.wav"), 4410, 0.25f);
    SamplerSound sound (36, temp.file ("a.wav"), 44100.0);

    // Variation 0 is replaced by the new conversion: 4410 × 96000 / 44100 = 9600.
    sound.convertAllTo (96000.0);
    EXPECT_EQ (sound.getVariation (0).getNumSamples(), 9600);
    sound.convertAllTo (48000.0);
    EXPECT_EQ (sound.getVariation (0).getNumSamples(), 4800) << "converted from the original, not from the 96 kHz copy";
    // Back at the file's own rate, so the length and the constant have to come out exactly as
    // written.
    sound.convertAllTo (44100.0);
    EXPECT_EQ (sound.getVariation (0).getNumSamples(), 4410);
    EXPECT_FLOAT_EQ (sound.getVariation (0).getSample (1, 2000), 0.25f);
}

// Files that are not usable recordings: how many variations each leaves.
struct FileCase
{
    const char* name;
    // Runs inside the test and not when the table is built, because the folder it writes to does
    // not exist until then. The folder is a fresh one for each row.
    std::function<juce::File (const TempFolder&)> make;
    // Counts only what the odd file contributes; the test adds one for the good file.
    int variations;
    int length; // of the variation when there is one
};

juce::File writeValid (const TempFolder& temp, const juce::String& name, int length = 100)
{
    vh::fixtures::writeConstantWav (temp.file (name), length, 0.5f);
    return temp.file (name);
}

// A valid WAV whose RIFF and data sizes are rewritten to `frames` frames.
juce::File withDeclaredFrames (const TempFolder& temp, juce::uint32 frames)
{
    auto file = writeValid (temp, "declared.wav", 10);
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    auto* data = static_cast<char*> (bytes.getData());
    const char tag[] = "data";
    // Offset of the "data" tag. The size field follows 4 bytes later, which is why the search
    // covers the tag without its terminating zero.
    const auto dataChunk = (int) (std::search (data, data + bytes.getSize(), tag, tag + 4) - data);
    // The product has to stay within 32 bits, so `frames` must be below 2^30.
    const auto dataBytes = frames * 4u; // mono 32-bit float
    // The RIFF size leaves out the first 8 bytes of the file. The whole is dataChunk + 8 +
    // dataBytes, so the two 8s cancel out. With the tag at offset 36 and 10 frames this gives 36 +
    // 40 = 76.
    const auto riffBytes = dataBytes + (juce::uint32) dataChunk;
    // Copied in the machine's own byte order, which agrees with WAV on little-endian machines.
    std::memcpy (data + 4, &riffBytes, 4);
    std::memcpy (data + dataChunk + 4, &dataBytes, 4);
    // The header alone has changed: the file still holds the 10 frames it was written with, so a
    // huge declared length costs no disk space.
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

void PrintTo (const FileCase& c, std::ostream* os) { *os << c.name; }

class UnusableFile : public ::testing::TestWithParam<FileCase>
{};

TEST_P (UnusableFile, IsLeftOutWithoutHarmingTheOthers)
{
    const auto& c = GetParam();
    TempFolder temp;
    const auto good = writeValid (temp, "good.wav");
    const auto bad = c.make (temp);

    // The odd file goes in through the constructor and the good one through addSample, so a
    // failure in the first must leave a sound that can still take samples.
    SamplerSound sound (36, bad, 44100.0);
    sound.addSample (good);

    ASSERT_EQ (sound.getNumVariations(), c.variations + 1);
    if (c.variations > 0)
        EXPECT_EQ (sound.getVariation (0).getNumSamples(), c.length);
    // The good file follows whatever the odd one left: index 0 when that was dropped, index 1 when
    // it was kept.
    EXPECT_EQ (sound.getVariation (c.variations).getNumSamples(), 100) << "the good file still loads";
}

// The two rows at the cap differ by a single declared frame: exactly maxFileSamples is loaded at
// its declared length, one more and the file is left out.
INSTANTIATE_TEST_SUITE_P (
    SamplerSound,
    UnusableFile,
    ::testing::Values (
        FileCase { "Missing", [] (const TempFolder& t) { return t.file ("none.wav"); }, 0, 0 },
        FileCase { "Empty",
                   [] (const TempFolder& t) {
                       t.file ("e.wav").create();
                       return t.file ("e.wav");
                   },
                   0,
                   0 },
        FileCase { "Garbage",
                   [] (const TempFolder& t) {
                       t.file ("g.wav").replaceWithText (juce::String::repeatedString ("not a sound ", 100));
                       return t.file ("g.wav");
                   },
                   0,
                   0 },
        FileCase { "WrongExtension",
                   [] (const TempFolder& t) {
                       // The contents are a valid recording, so the extension alone decides.
                       writeValid (t, "w.wav").moveFileTo (t.file ("w.txt"));
                       return t.file ("w.txt");
                   },
                   0,
                   0 },
        FileCase { "FolderInPlaceOfAFile",
                   [] (const TempFolder& t) {
                       t.file ("dir.wav").createDirectory();
                       return t.file ("dir.wav");
                   },
                   0,
                   0 },
        FileCase { "HeaderOnly",
                   [] (const TempFolder& t) {
                       auto f = writeValid (t, "h.wav", 1000);
                       juce::MemoryBlock bytes;
                       f.loadFileAsData (bytes);
                       // 20 bytes cover the 12-byte RIFF header and the 8-byte header of the next
                       // chunk, so the file ends before any format data.
                       f.replaceWithData (bytes.getData(), 20);
                       return f;
                   },
                   0,
                   0 },
        FileCase { "DeclaresExactlyTheCap",
                   [] (const TempFolder& t) { return withDeclaredFrames (t, (juce::uint32) SamplerSound::maxFileSamples); },
                   1,
                   (int) SamplerSound::maxFileSamples },
        FileCase { "DeclaresMoreThanTheCap",
                   [] (const TempFolder& t) { return withDeclaredFrames (t, (juce::uint32) SamplerSound::maxFileSamples + 1u); },
                   0,
                   0 },
        FileCase { "OneSample", [] (const TempFolder& t) { return writeValid (t, "one.wav", 1); }, 1, 1 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SamplerSound, ATruncatedRecordingLoadsNoMoreThanItHolds)
{
    TempFolder temp;
    auto file = writeValid (temp, "t.wav", 1000);
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    // The header is left as it was and still declares 1000 frames.
    file.replaceWithData (bytes.getData(), bytes.getSize() - 2000); // cut 500 frames

    SamplerSound sound (36, file, 44100.0);
    // Leaving the file out and loading it are both accepted, but it must not become more than one
    // variation.
    ASSERT_LE (sound.getNumVariations(), 1);
    if (sound.getNumVariations() == 1)
        EXPECT_LE (sound.getVariation (0).getNumSamples(), 1000);
}

TEST (SamplerSound, AnswersItsNoteOnEveryChannel)
{
    TempFolder temp;
    // The file does not exist, so the sound has no variations. It still answers for its note and
    // for the first and last MIDI channel, which means that answering does not imply having
    // something to play.
    SamplerSound sound (40, temp.file ("none.wav"), 44100.0);
    EXPECT_TRUE (sound.appliesToNote (40));
    EXPECT_FALSE (sound.appliesToNote (41));
    EXPECT_TRUE (sound.appliesToChannel (1));
    EXPECT_TRUE (sound.appliesToChannel (16));
    EXPECT_EQ (sound.getNumVariations(), 0);
}
} // namespace
