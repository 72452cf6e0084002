#include "processor/SampleFileOpener.h"

#include "platform/BoundedFileRead.h"

namespace vh
{
namespace
{
// The basic formats, registered once for every file (reading is stateless).
const juce::AudioFormatManager& basicFormats()
{
    static const auto formats = [] {
        auto m = std::make_unique<juce::AudioFormatManager>();
        m->registerBasicFormats();
        return m;
    }();
    return *formats;
}

// Sample files are small: each is read in one go and decoded from memory,
// which is much faster than the decoders' small reads from a file. An
// unusually large file is streamed instead, so it never sits in memory whole.
constexpr juce::int64 inMemoryLimit = 32 * 1024 * 1024;

/** A stream on a regular file; null for anything else (a directory opens as a
    stream on some systems, and opening a FIFO waits for a writer). */
std::unique_ptr<juce::InputStream> openStream (const juce::File& file)
{
    juce::MemoryBlock contents;

    switch (platform::readRegularFile (file, inMemoryLimit, contents))
    {
        case platform::BoundedRead::done:
            return std::make_unique<juce::MemoryInputStream> (std::move (contents));

        case platform::BoundedRead::tooLarge:
        {
            // A regular file, as just judged: streamed from the disk.
            auto stream = std::make_unique<juce::FileInputStream> (file);
            if (! stream->openedOk())
                return {};
            return std::make_unique<juce::BufferedInputStream> (stream.release(), 1 << 16, true);
        }

        case platform::BoundedRead::refused:
            break;
    }

    return {};
}
} // namespace

std::unique_ptr<juce::AudioFormatReader> openSampleFile (const juce::File& file)
{
    const auto& formats = basicFormats();

    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);

        if (! format->canHandleFile (file))
            continue;

        auto stream = openStream (file);
        if (stream == nullptr)
            continue;

        // The reader owns the stream; a format that makes no reader deletes it.
        if (auto* reader = format->createReaderFor (stream.release(), true))
            return std::unique_ptr<juce::AudioFormatReader> (reader);
    }

    return {};
}
} // namespace vh
