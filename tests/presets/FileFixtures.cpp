/*
 * Sets up the awkward conditions the preset tests need: writes cut short by a size limit, files
 * with exact bytes, and a table of spoiled files. badFileCases prepares one function per way of
 * spoiling, and nothing touches the disk until a test calls it with a path. All but the missing
 * file are made through writeBytes, and bytesOf lets a test compare contents before and after.
 */
#include "tests/presets/FileFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vh::test
{
FileSizeLimit::FileSizeLimit (long bytes)
{
    rlimit limit {};
    if (getrlimit (RLIMIT_FSIZE, &limit) != 0)
        return;

    previousSoft = (long) limit.rlim_cur;
    // Only the soft limit moves. The hard limit stays as it was read, so the destructor can raise
    // the soft one again without privileges.
    limit.rlim_cur = (rlim_t) bytes;
    // Ignored before the limit takes effect, since the signal's default action would end the
    // process.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    applied = setrlimit (RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (applied)
    {
        rlimit limit {};
        getrlimit (RLIMIT_FSIZE, &limit);
        limit.rlim_cur = (rlim_t) previousSoft;
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    std::signal (SIGXFSZ, previousHandler);
}

bool permissionsApply() { return geteuid() != 0; }

void skipOrFailWithoutPermissions()
{
    if (juce::SystemStats::getEnvironmentVariable ("VARNHOLD_TEST_UNPRIVILEGED", {}).isNotEmpty())
        FAIL() << "this run must be unprivileged, but file permissions do not stop it";

    GTEST_SKIP() << "permissions do not stop root";
}

std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return {};
    return std::string (static_cast<const char*> (data.getData()), data.getSize());
}

void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();

    // juce::File::replaceWithData deletes the file for no bytes.
    if (bytes.empty())
    {
        file.deleteFile();
        file.create();
        return;
    }

    file.replaceWithData (bytes.data(), bytes.size());
}

std::vector<BadFileCase> badFileCases (const std::string& validText)
{
    const auto writing = [] (std::string bytes) {
        // Captured by value, because the returned function outlives the argument.
        return [bytes] (const juce::File& f) {
            writeBytes (f, bytes);
            return f;
        };
    };

    std::string garbage;
    // A fixed seed gives the same bytes in every run.
    juce::Random random (42);
    for (int i = 0; i < 4096; ++i)
        garbage += (char) random.nextInt (256);

    // Well-formed apart from its depth: 200000 levels, 1.4 MB in all.
    std::string nested;
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    for (int i = 0; i < 200000; ++i)
        nested += "</a>";

    return {
        { "Missing", [] (const juce::File& f) { return f; } },
        { "Empty", writing ("") },
        { "Truncated", writing (validText.substr (0, validText.size() / 2)) },
        { "NotXml", writing ("this is not XML at all\r\n") },
        { "BinaryGarbage", writing (garbage) },
        { "HugeGarbage", writing (std::string (8 * 1024 * 1024, 'x')) },
        { "DeeplyNested", writing (nested) },
        { "OtherExtension",
          [validText] (const juce::File& f) {
              const auto other = f.withFileExtension ("xml");
              writeBytes (other, validText);
              return other;
          } },
        { "Folder",
          [validText] (const juce::File& f) {
              f.createDirectory();
              writeBytes (f.getChildFile ("inside.txt"), validText);
              return f;
          } },
        { "Unreadable",
          [validText] (const juce::File& f) {
              writeBytes (f, validText);
              // Comes after the write, which mode 0 would block.
              chmod (f.getFullPathName().toRawUTF8(), 0);
              return f;
          },
          true },
    };
}
} // namespace vh::test
