#include "platform/BoundedFileRead.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace vh::platform
{
#if JUCE_WINDOWS
// Windows has no FIFOs that a file path could name, and a folder does not open
// as a stream: the stream's own length is the check.
BoundedRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents)
{
    contents.reset();

    if (! file.existsAsFile())
        return BoundedRead::refused;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return BoundedRead::refused;

    if (in.getTotalLength() > maxBytes)
        return BoundedRead::tooLarge;

    in.readIntoMemoryBlock (contents, (juce::pointer_sized_int) maxBytes + 1);

    if (in.getStatus().failed())
    {
        contents.reset();
        return BoundedRead::refused;
    }

    if ((juce::int64) contents.getSize() > maxBytes)
    {
        contents.reset();
        return BoundedRead::tooLarge;
    }

    return BoundedRead::done;
}
#else
namespace
{
struct OpenedFile
{
    explicit OpenedFile (const juce::File& file)
        // Without O_NONBLOCK, opening a FIFO waits for a writer; O_NOCTTY keeps
        // a terminal from becoming this process's controlling terminal.
        : descriptor (file.getFullPathName().isEmpty()
                          ? -1
                          : open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {}

    ~OpenedFile()
    {
        if (descriptor >= 0)
            close (descriptor);
    }

    OpenedFile (const OpenedFile&) = delete;
    OpenedFile& operator= (const OpenedFile&) = delete;

    const int descriptor;
};

BoundedRead refuse (juce::MemoryBlock& contents, BoundedRead reason)
{
    contents.reset();
    return reason;
}
} // namespace

BoundedRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents)
{
    contents.reset();

    const OpenedFile opened (file);
    if (opened.descriptor < 0 || maxBytes < 0)
        return BoundedRead::refused;

    struct stat info = {};
    if (fstat (opened.descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
        return BoundedRead::refused;

    if ((juce::int64) info.st_size > maxBytes)
        return BoundedRead::tooLarge;

    // Room for the stated size and one byte more, so that the end of the file
    // shows in the common case; a file that is longer than it said (it grew,
    // or it is a file of a virtual file system) gets more room, up to the
    // byte past the bound.
    const auto limit = (size_t) maxBytes + 1;
    contents.setSize ((size_t) info.st_size + 1);
    size_t filled = 0;

    for (;;)
    {
        if (filled == contents.getSize())
        {
            if (filled >= limit)
                return refuse (contents, BoundedRead::tooLarge);

            contents.setSize (std::min (limit, filled * 2));
        }

        const auto got = read (opened.descriptor, static_cast<char*> (contents.getData()) + filled, contents.getSize() - filled);

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            return refuse (contents, BoundedRead::refused);
        }

        if (got == 0)
            break;

        filled += (size_t) got;
    }

    contents.setSize (filled);
    return BoundedRead::done;
}
#endif
} // namespace vh::platform
