#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace vh::presets
{
/** Parses XML text; null when it is not XML. External entities are never
    read: the document has no source to resolve them against. Documents
    nested deeper than `maxXmlDepth` are refused before parsing, since the
    parser and the tree conversion recurse once per level. */
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);

/** Reads and parses a whole file; null when it is not an existing file, is
    not valid UTF-8 (or UTF-16 with a byte-order mark), or is not XML. */
std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file);

/** Text of raw bytes when they are valid UTF-8 (or UTF-16 with a byte-order
    mark); false when they are not. */
bool textFromBytes (const void* data, size_t numBytes, juce::String& text);

/** juce::ValueTree::fromXml, except that text elements (which a tree cannot
    hold) are skipped instead of asserting. */
juce::ValueTree treeFromXml (const juce::XmlElement& xml);

/** Writes `xml` in JUCE's default text format (XML declaration, blank line,
    CRLF line ends, 60-column wrapping). The text goes to a temporary file
    beside the target, which then replaces it, so a failed write leaves an
    existing file as it was. Parent folders are created. Answers whether the
    file was written; a folder in the target's place is never replaced. */
bool writeXmlFile (const juce::XmlElement& xml, const juce::File& file);

/** The document of an existing file with `extension` whose root tag is
    `rootType`; null for any other file (missing, another extension, not XML,
    another kind of document), which its reader then leaves alone. */
std::unique_ptr<juce::XmlElement> parseDocumentFile (const juce::File& file,
                                                     const juce::String& extension,
                                                     const juce::Identifier& rootType);

/** Writes a tree's XML with writeXmlFile. */
bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file);

constexpr int maxXmlDepth = 64;
} // namespace vh::presets
