#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <ostream>
#include <string>

namespace vh::test
{
/** While alive, files of this process cannot grow past `bytes`: writes beyond
    fail (EFBIG) instead of raising SIGXFSZ. Lets a test make a file write fail
    even when it runs as root, where permissions stop nothing. */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (long bytes);
    ~FileSizeLimit();

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

private:
    long previousSoft = 0;
    bool applied = false;
    void (*previousHandler) (int) = nullptr;
};

/** True when file permissions stop this process (false for root). */
bool permissionsApply();

/** Ends a case that needs file permissions to stop this process, run where
    they do not. In an ordinary run as root that is a skip: the test command
    runs these cases again as an unprivileged user. That run sets
    VARNHOLD_TEST_UNPRIVILEGED, and there it is a failure, so that a case
    which cannot create its condition never passes. Call it as
    `return skipOrFailWithoutPermissions();`. */
void skipOrFailWithoutPermissions();

/** The bytes of a file as a std::string (empty when it cannot be read). */
std::string bytesOf (const juce::File& file);

/** Writes raw bytes, creating parent folders. */
void writeBytes (const juce::File& file, const std::string& bytes);

/** One way of spoiling a file that a reader must refuse. `make` gets a path
    with the reader's extension, creates the bad item there (or beside it) and
    answers the path to hand to the reader. */
struct BadFileCase
{
    const char* name;
    std::function<juce::File (const juce::File&)> make;
    bool needsPermissions = false;
};

/** The bad-file cases that every reader refuses; `validText` is a document
    the reader would accept. */
std::vector<BadFileCase> badFileCases (const std::string& validText);

inline void PrintTo (const BadFileCase& c, std::ostream* os) { *os << c.name; }
} // namespace vh::test
