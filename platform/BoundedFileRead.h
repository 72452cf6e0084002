#pragma once

#include <juce_core/juce_core.h>

namespace vh::platform
{
/** What readRegularFile found. */
enum class BoundedRead
{
    done,    ///< The file's bytes are in the block.
    refused, ///< Missing, unreadable, or not a regular file (a folder, FIFO, socket or device).
    tooLarge ///< A regular file holding more than the bound allows.
};

/** Reads the whole of `file` (after links) into `contents` when it is a
    regular file of at most `maxBytes` bytes; `contents` is empty otherwise.
    The file is opened once, without waiting (opening a FIFO for reading would
    block until something writes to it), and what it is and how large it is
    are judged on that opened file, so an item swapped in after an earlier
    check is judged too. At most one byte more than `maxBytes` is ever read: a
    file that grows past the bound while it is read is too large as well. */
BoundedRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents);
} // namespace vh::platform
