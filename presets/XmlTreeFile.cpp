#include "presets/XmlTreeFile.h"

#include "platform/BoundedFileRead.h"
#include "presets/XmlDocumentGuard.h"

namespace vh::presets
{
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text)
{
    if (text.isEmpty() || ! xmlDocumentCanRead (text, maxXmlDepth))
        return {};

    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

namespace
{
// Valid UTF-8 sequences are kept; any other byte is read as Latin-1, so a file
// written in a legacy encoding still loads (JUCE's UTF-8 conversion would
// assert on it, and could read past the end of a broken last sequence).
std::string utf8WithLatin1Fallback (const char* bytes, size_t size)
{
    std::string out;
    // The extra quarter only saves reallocations: 8 bytes reserve 10, yet 8 repaired bytes need
    // 16, and the string then grows by itself.
    out.reserve (size + size / 4);

    for (size_t i = 0; i < size;)
    {
        const auto lead = (unsigned char) bytes[i];
        // The lead byte alone fixes the sequence length. Bytes 0x80 to 0xc1 and 0xf5 to 0xff can't
        // start a valid sequence, so they get 0 and are repaired.
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xc2 && lead <= 0xdf ? 2
                              : lead >= 0xe0 && lead <= 0xef ? 3
                              : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                             : 0;

        // Checked before the validator runs, so a sequence cut off by the end of the data is never
        // read past it.
        auto valid = length > 0 && i + length <= size;
        if (valid && length > 1)
            valid = juce::CharPointer_UTF8::isValidString (bytes + i, (int) length);

        if (valid)
        {
            out.append (bytes + i, length);
            i += length;
        }
        else
        {
            // Latin-1 values equal their code points, so two bytes suffice: 0xe9 becomes 0xc3
            // 0xa9. Only this byte is consumed; the next one is tried as a new lead, so a valid
            // character after a broken one survives.
            out += (char) (0xc0 | (lead >> 6));
            out += (char) (0x80 | (lead & 0x3f));
            ++i;
        }
    }

    return out;
}

/** The bytes as UTF-8, with any byte outside a valid sequence read as Latin-1. */
juce::String utf8Text (const char* bytes, size_t size)
{
    if (juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return juce::String::fromUTF8 (bytes, (int) size);

    const auto repaired = utf8WithLatin1Fallback (bytes, size);
    return juce::String::fromUTF8 (repaired.data(), (int) repaired.size());
}

/** A file of a short hidden name beside `target` that does not exist yet.
    Short whatever the target's length, so that every name that fits the file
    system can be written; with another extension than any document, so that
    no folder scan takes it for one. */
juce::File temporaryFileBeside (const juce::File& target)
{
    return target.getParentDirectory().getNonexistentChildFile (
        ".vh" + juce::String::toHexString (juce::Random().nextInt64()), ".tmp", false);
}

// JUCE takes these sizes as int, so a larger count would not survive the casts in the callers.
bool fitsInAString (const void* data, size_t numBytes)
{
    return data != nullptr && numBytes > 0 && numBytes <= (size_t) std::numeric_limits<int>::max();
}
} // namespace

bool textFromBytes (const void* data, size_t numBytes, juce::String& text)
{
    text = {};

    // Zero bytes succeed with an empty text, whatever the pointer; a null pointer with a nonzero
    // count fails.
    if (! fitsInAString (data, numBytes))
        return numBytes == 0;

    const auto* bytes = static_cast<const char*> (data);

    // A byte-order mark chooses the encoding, as when JUCE reads an XML file.
    if (numBytes >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        text = juce::String::createStringFromData (bytes, (int) numBytes);
    else if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
        text = utf8Text (bytes + 3, numBytes - 3);
    else
        text = utf8Text (bytes, numBytes);

    return true;
}

bool textFromUtf8Bytes (const void* data, size_t numBytes, juce::String& text)
{
    text = {};

    if (! fitsInAString (data, numBytes))
        return numBytes == 0;

    text = utf8Text (static_cast<const char*> (data), numBytes);
    return true;
}

bool readDocumentBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    return platform::readRegularFile (file, maxDocumentBytes, bytes) == platform::BoundedRead::done;
}

std::unique_ptr<juce::XmlElement> parseXmlBytes (const juce::MemoryBlock& bytes)
{
    juce::String text;
    if (! textFromBytes (bytes.getData(), bytes.getSize(), text))
        return {};

    return parseXmlText (text);
}

std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! readDocumentBytes (file, data))
        return {};

    return parseXmlBytes (data);
}

// Recurses once per element level, so the depth limit applied by parseXmlText also bounds the
// stack here. A text element at the top gives an invalid tree.
juce::ValueTree treeFromXml (const juce::XmlElement& xml)
{
    if (xml.isTextElement())
        return {};

    juce::ValueTree tree (xml.getTagName());

    // Values stay strings, even numeric ones. The null argument means no undo manager records the
    // changes.
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        tree.setProperty (xml.getAttributeName (i), xml.getAttributeValue (i), nullptr);

    for (auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (treeFromXml (*child), nullptr);

    return tree;
}

bool writeFileVerified (const juce::File& file, const void* data, size_t numBytes)
{
    // No document is empty: an empty write is a caller's fault, and would
    // hand the stream a null pointer.
    if (data == nullptr || numBytes == 0)
        return false;

    juce::TemporaryFile temporary (file, temporaryFileBeside (file));
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (data, numBytes))
            return false;

        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // A short write does not always show in the stream's status.
    juce::MemoryBlock written;
    if (platform::readRegularFile (temporary.getFile(), (juce::int64) numBytes, written) != platform::BoundedRead::done
        || ! written.matches (data, numBytes))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

bool writeXmlFile (const juce::XmlElement& xml, const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;

    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::MemoryOutputStream text;
    xml.writeTo (text);

    return writeFileVerified (file, text.getData(), text.getDataSize());
}

std::unique_ptr<juce::XmlElement> parseDocumentFile (const juce::File& file, const juce::String& extension)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile() || ! file.hasFileExtension (extension))
        return {};

    return parseXmlFile (file);
}

bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file)
{
    // An invalid tree has no XML, so the answer is false and the file stays untouched.
    const auto xml = tree.createXml();
    return xml != nullptr && writeXmlFile (*xml, file);
}
} // namespace vh::presets
