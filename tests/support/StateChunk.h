#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace vh::test
{
/** The bytes of a plug-in state chunk, well formed or not: "VC2!", then
    `declaredLength` as a 32-bit little-endian int, then `body` as given. */
inline std::string rawStateChunk (juce::uint32 declaredLength, const std::string& body)
{
    std::string bytes ("VC2!");
    for (int shift = 0; shift < 32; shift += 8)
        bytes += (char) ((declaredLength >> shift) & 0xff);
    return bytes + body;
}

/** A state chunk as the host keeps it: "VC2!", the length field, the text,
    a zero. */
inline juce::MemoryBlock chunkOf (const std::string& text, int lengthField)
{
    const auto bytes = rawStateChunk ((juce::uint32) lengthField, text + '\0');
    return juce::MemoryBlock (bytes.data(), bytes.size());
}

/** The same with the length JUCE writes: the text's, without the zero. */
inline juce::MemoryBlock chunkOf (const std::string& text) { return chunkOf (text, (int) text.size()); }

/** The XML text inside a chunk. */
inline std::string textOf (const juce::MemoryBlock& chunk)
{
    if (chunk.getSize() < 9)
        return {};
    return std::string (static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9);
}
} // namespace vh::test
