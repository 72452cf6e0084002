#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace vh::presets
{
/** Parses XML text with juce::XmlDocument; null when it is not XML.
    External entities are never read: the document has no source to resolve
    them against. Text that the parser would never return from, or that
    nests deeper than `maxXmlDepth` (the parser and the tree conversion
    recurse once per level), is refused before parsing (xmlDocumentCanRead). */
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);

/** The most bytes a document file (a preset, live set, MIDI-mapping file or
    the settings file) may hold: far more than the largest real document, and
    little enough to hold in memory at once. A larger file is not read. */
constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;

/** The bytes of a document file; false, with no bytes, unless it is a regular
    file (after links) of at most maxDocumentBytes. A FIFO is never waited on
    and a larger file is never read whole (platform::readRegularFile). */
bool readDocumentBytes (const juce::File& file, juce::MemoryBlock& bytes);

/** Parses a document's bytes (textFromBytes, then parseXmlText); null when
    they are not XML. */
std::unique_ptr<juce::XmlElement> parseXmlBytes (const juce::MemoryBlock& bytes);

/** Reads and parses a whole document file (readDocumentBytes); null when it
    cannot be read so or is not XML. */
std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file);

/** Text of a file's bytes: UTF-16 with a byte-order mark, else UTF-8 (after
    any byte-order mark) in which a byte that is not part of a valid sequence
    is read as Latin-1. False only for data too large to hold as text. */
bool textFromBytes (const void* data, size_t numBytes, juce::String& text);

/** The same for bytes that are UTF-8 by their format (the state chunk): no
    byte-order mark is looked for. */
bool textFromUtf8Bytes (const void* data, size_t numBytes, juce::String& text);

/** juce::ValueTree::fromXml, except that text elements (which a tree cannot
    hold) are skipped instead of asserting. */
juce::ValueTree treeFromXml (const juce::XmlElement& xml);

/** Writes `numBytes` bytes to `file` through a temporary file beside it (of a
    short name, so any name that fits the file system can be written), which
    replaces `file` only once it is read back holding every byte: a
    short write (a full disk, a size limit) leaves the old file as it was.
    Answers whether `file` now holds the bytes; no bytes (no document is
    empty) are refused and write nothing. */
bool writeFileVerified (const juce::File& file, const void* data, size_t numBytes);

/** Writes `xml` in JUCE's default text format (XML declaration, blank line,
    CRLF line ends, 60-column wrapping). The text goes to a temporary file
    beside the target, which then replaces it, so a failed write leaves an
    existing file as it was. Parent folders are created. Answers whether the
    file was written; a folder in the target's place is never replaced. */
bool writeXmlFile (const juce::XmlElement& xml, const juce::File& file);

/** The document of an existing file with `extension`; null for any other
    file (missing, another extension, not XML), which its reader then leaves
    alone. */
std::unique_ptr<juce::XmlElement> parseDocumentFile (const juce::File& file, const juce::String& extension);

/** Writes a tree's XML with writeXmlFile. */
bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file);

constexpr int maxXmlDepth = 64;
} // namespace vh::presets
