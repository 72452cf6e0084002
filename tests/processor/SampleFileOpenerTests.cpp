// Opening sample files: only regular files are opened, never waiting on a
// FIFO; a file past the in-memory limit is streamed, never read whole.
#include "fixtures/WavWriter.h"
#include "processor/SampleFileOpener.h"
#include "tests/support/ReturnsWithin.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using vh::test::TempFolder;

// One row of the table: `make` puts something, or nothing, at a path in the test's temporary
// folder and returns that path. A negative `frames` means that openSampleFile must return null for
// it.
struct OpenCase
{
    const char* name;
    std::function<juce::File (const TempFolder&)> make;
    juce::int64 frames; // of the reader; -1 for none
};

// GoogleTest prints this name in failure messages in place of the struct's raw bytes.
void PrintTo (const OpenCase& c, std::ostream* os) { *os << c.name; }

class SampleFileOpener : public ::testing::TestWithParam<OpenCase>
{};

TEST_P (SampleFileOpener, OpensRegularFilesOnlyAndPromptly)
{
    const auto& c = GetParam();
    TempFolder temp;
    const auto file = c.make (temp);

    std::unique_ptr<juce::AudioFormatReader> reader;
    // Opening a FIFO to read can block until a writer appears, and here none does, so the limit
    // turns a hang into a failure that names the case.
    vh::test::expectReturnsWithin (
        std::chrono::seconds (10), [&] { reader = vh::openSampleFile (file); }, c.name);

    if (c.frames < 0)
    {
        EXPECT_EQ (reader, nullptr);
        return;
    }

    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, c.frames);
}

juce::File wavOf (const TempFolder& temp, int frames)
{
    const auto file = temp.file ("s.wav");
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE (vh::fixtures::writeConstantWav (file, frames, 0.5f));
    return file;
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    SampleFileOpener,
    ::testing::Values (OpenCase { "Recording", [] (const TempFolder& t) { return wavOf (t, 100); }, 100 },
                       // Bytes past the end of the RIFF chunk are never decoded.
                       OpenCase { "Sparse40GBAfterARecording",
                                  [] (const TempFolder& t) {
                                      const auto file = wavOf (t, 100);
                                      // The cast comes before the shift, so 40 * 2^30 bytes is
                                      // worked out in off_t; as an int it would overflow. Truncate
                                      // extends the file with zeros after the recording, and the
                                      // reader must still report 100 frames.
                                      EXPECT_EQ (truncate (file.getFullPathName().toRawUTF8(), (off_t) 40 << 30), 0);
                                      return file;
                                  },
                                  100 },
                       OpenCase { "Fifo",
                                  [] (const TempFolder& t) {
                                      EXPECT_EQ (mkfifo (t.file ("s.wav").getFullPathName().toRawUTF8(), 0600), 0);
                                      return t.file ("s.wav");
                                  },
                                  -1 },
                       OpenCase { "Directory",
                                  [] (const TempFolder& t) {
                                      t.file ("s.wav").createDirectory();
                                      return t.file ("s.wav");
                                  },
                                  -1 },
                       OpenCase { "Missing", [] (const TempFolder& t) { return t.file ("s.wav"); }, -1 }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
