// Reading a whole regular file of a bounded size: what is read, and what is
// refused without blocking or reading it whole.
#include "platform/BoundedFileRead.h"
#include "tests/support/ReturnsWithin.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vh::platform
{
// gtest finds this printer by argument-dependent lookup, so it has to stand in the enum's own
// namespace. A failed comparison then names the outcome; any value besides the first two prints as
// "refused".
void PrintTo (BoundedRead result, std::ostream* os)
{
    *os << (result == BoundedRead::done ? "done" : result == BoundedRead::tooLarge ? "tooLarge" : "refused");
}
} // namespace vh::platform

namespace
{
using vh::platform::BoundedRead;

constexpr juce::int64 bound = 64;

// Creates or overwrites `file` with `count` bytes and returns it, so a case can build and name its
// file in one expression. A function that returns a value can't use ASSERT, so a failed write is
// reported and the case runs on.
juce::File withBytes (const juce::File& file, size_t count)
{
    // replaceWithData deletes the file for no bytes.
    const std::string bytes (count, 'x');
    EXPECT_TRUE (count == 0 ? file.create().wasOk() : file.replaceWithData (bytes.data(), bytes.size()));
    return file;
}

struct ReadCase
{
    const char* name;
    // Called in the test body, not when the table is built, so each case lays out its file in that
    // test's own temporary folder.
    std::function<juce::File (const vh::test::TempFolder&)> make;
    BoundedRead expected;
    // Left empty for a refused read, or where the length isn't known beforehand; a done read must
    // then merely be non-empty.
    std::optional<size_t> bytesRead; // checked when given: how many 'x' were read
};

void PrintTo (const ReadCase& c, std::ostream* os) { *os << c.name; }

class BoundedFileRead : public ::testing::TestWithParam<ReadCase>
{};

TEST_P (BoundedFileRead, ReadsRegularFilesUpToTheBoundAndRefusesTheRestPromptly)
{
    const auto& c = GetParam();
    vh::test::TempFolder temp;
    const auto file = c.make (temp);

    // Nine bytes from before the call: a refusal must clear them, and a read must replace them.
    // The Empty case would fail if they stayed, as it expects a length of 0.
    juce::MemoryBlock contents ("left over", 9);
    auto result = BoundedRead::refused;
    // A plain open of a FIFO for reading waits until a writer comes, and none does here, so the
    // time limit is what tells a prompt refusal from a hang.
    vh::test::expectReturnsWithin (
        std::chrono::seconds (10), [&] { result = vh::platform::readRegularFile (file, bound, contents); }, c.name);

    EXPECT_EQ (result, c.expected);
    if (c.expected != BoundedRead::done)
        EXPECT_EQ (contents.getSize(), 0u) << "nothing is handed back";
    else if (c.bytesRead.has_value())
        EXPECT_EQ (contents.toString().toStdString(), std::string (*c.bytesRead, 'x'));
    else
        EXPECT_GT (contents.getSize(), 0u);
}

juce::File fifoAt (const juce::File& file)
{
    EXPECT_EQ (mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    return file;
}

juce::File linkTo (const juce::File& target, const juce::File& link)
{
    // The target is a full path, so the link resolves the same from whichever folder it lies in.
    EXPECT_EQ (symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    return link;
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    BoundedFileRead,
    ::testing::Values (
        ReadCase { "AtTheBound", [] (const auto& t) { return withBytes (t.file ("f"), bound); }, BoundedRead::done, bound },
        ReadCase { "Empty", [] (const auto& t) { return withBytes (t.file ("f"), 0); }, BoundedRead::done, 0 },
        ReadCase { "OneByteOverTheBound",
                   [] (const auto& t) { return withBytes (t.file ("f"), bound + 1); },
                   BoundedRead::tooLarge },
        ReadCase { "Sparse40GB",
                   [] (const auto& t) {
                       const auto file = withBytes (t.file ("f"), 1);
                       // Lengthening by truncate leaves a hole, so the file states 40 * 2^30 bytes
                       // while taking almost no disk space where sparse files are supported. The
                       // cast comes before the shift because 40 << 30 doesn't fit a 32-bit int.
                       EXPECT_EQ (truncate (file.getFullPathName().toRawUTF8(), (off_t) 40 << 30), 0);
                       return file;
                   },
                   BoundedRead::tooLarge },
        // A file of the proc file system states a size of 0 and holds more:
        // the bound holds for what is read, not for the stated size.
        ReadCase { "LongerThanItsStatedSize",
                   [] (const auto&) { return juce::File ("/proc/self/status"); },
                   BoundedRead::tooLarge },
        ReadCase { "Fifo", [] (const auto& t) { return fifoAt (t.file ("pipe")); }, BoundedRead::refused },
        ReadCase { "Directory",
                   [] (const auto& t) {
                       t.file ("d").createDirectory();
                       return t.file ("d");
                   },
                   BoundedRead::refused },
        ReadCase { "LinkToARegularFile",
                   [] (const auto& t) { return linkTo (withBytes (t.file ("f"), 5), t.file ("link")); },
                   BoundedRead::done,
                   5 },
        ReadCase { "LinkToAFifo",
                   [] (const auto& t) { return linkTo (fifoAt (t.file ("pipe")), t.file ("link")); },
                   BoundedRead::refused },
        ReadCase { "Missing", [] (const auto& t) { return t.file ("none"); }, BoundedRead::refused },
        ReadCase { "EmptyPath", [] (const auto&) { return juce::File(); }, BoundedRead::refused }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (BoundedFileRead, ReadsAFileLongerThanItsStatedSizeWithinTheBound)
{
    juce::MemoryBlock contents;
    // The same file that the table finds too large at 64 bytes is read whole under 1 MiB, so it is
    // the bound that decides and not the stated size of 0.
    ASSERT_EQ (vh::platform::readRegularFile (juce::File ("/proc/self/status"), 1 << 20, contents), BoundedRead::done);
    EXPECT_TRUE (contents.toString().startsWith ("Name:"));
}

TEST (BoundedFileRead, RefusesAFileLongerThanItsStatedSizeWhoseLengthPassesTheBoundBetweenTwoDoublings)
{
    // The room for a file that states no size grows by doubling from one
    // byte; a bound between a doubling and the real length must still hold,
    // at the bound and not at the next doubling.
    const juce::File file ("/proc/self/status");
    struct stat info = {};
    ASSERT_EQ (stat (file.getFullPathName().toRawUTF8(), &info), 0);
    ASSERT_EQ (info.st_size, 0) << "a file that states no size";

    juce::MemoryBlock contents;
    // This first read, under a generous bound, only measures the real length, from which the tight
    // bound is then worked out.
    ASSERT_EQ (vh::platform::readRegularFile (file, 1 << 20, contents), BoundedRead::done);
    const auto length = (juce::int64) contents.getSize();
    juce::int64 doubling = 1;
    // Stops at the largest power of two below the length: 1024 for a length of 1400, and 512 for
    // exactly 1024, since the comparison is strict.
    while (doubling * 2 < length)
        doubling *= 2;
    ASSERT_GE (length - doubling, 32) << "room for a bound between them, whatever the length's small changes";

    // Halfway, so at least 16 bytes from either side. With a length of 1400 the bound is 1024 +
    // 188 = 1212: room doubled to 2048 would hold the whole file, so only a check against the
    // bound itself refuses it.
    const auto between = doubling + (length - doubling) / 2;
    EXPECT_EQ (vh::platform::readRegularFile (file, between, contents), BoundedRead::tooLarge) << between << " of " << length;
    // `contents` still held the whole file from the measuring read, so a size of 0 shows that the
    // refusal emptied it.
    EXPECT_EQ (contents.getSize(), 0u);
}
} // namespace
