/*
 * Decides the order of preset menu entries for a sort that calls compareElements on pairs of
 * files. Both comparators settle a folder against a file first; the first then compares ranks and
 * falls back to the path order that the second uses directly. Ranks come from a folder's name or
 * from the XML root of a preset file, so comparing two preset files reads both from disk.
 */
#include "presets/PresetFileComparator.h"

#include "presets/XmlTreeFile.h"
#include "processor/SharedConstants.h"

#include <limits>

namespace juce
{
namespace
{
constexpr int unnumberedFolderRank = 999;

/** Like the C library's atoi: optional leading blanks and sign, then digits. */
int leadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    auto negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    juce::int64 value = 0;
    // Stopping above the int maximum keeps the 64-bit value from overflowing: "99999999999" stops
    // at 9999999999 and is then clamped to 2147483647.
    while (p.isDigit() && value <= std::numeric_limits<int>::max())
        value = value * 10 + (p.getAndAdvance() - '0');

    value = juce::jmin (value, (juce::int64) std::numeric_limits<int>::max());
    return (int) (negative ? -value : value);
}

int naturalPathOrder (const juce::File& first, const juce::File& second)
{
    return first.getFullPathName().compareNatural (second.getFullPathName(), false);
}

// `match` points into `text`, so the caller owns both and keeps `text` unchanged while it reads
// the groups.
bool searchOrderPattern (const juce::String& name, std::smatch& match, std::string& text)
{
    text = name.toStdString();
    return std::regex_search (text, match, presetOrderPattern);
}
} // namespace

int PresetFileComparator::getOrderNumber (const juce::String& name)
{
    std::smatch match;
    std::string text;
    return searchOrderPattern (name, match, text) ? std::stoi (match[1].str()) : unnumberedFolderRank;
}

juce::String PresetFileComparator::getFolderTitle (const juce::String& name)
{
    std::smatch match;
    std::string text;
    return searchOrderPattern (name, match, text) ? juce::String (match[2].str()) : name;
}

int PresetFileComparator::getRank (const juce::File& file) const
{
    if (file.isDirectory())
        return getOrderNumber (file.getFileName());

    if (! file.hasFileExtension (extension))
        return 0;

    if (const auto xml = vh::presets::parseXmlFile (file))
        if (xml->hasAttribute ("order"))
            return leadingInteger (xml->getStringAttribute ("order"));

    return 0;
}

int PresetFileComparator::compareElements (const juce::File& first, const juce::File& second) const
{
    // Decided before any rank, so a folder without a number (999) still comes before a file of
    // order 0.
    if (first.isDirectory() != second.isDirectory())
        return first.isDirectory() ? -1 : 1;

    const auto firstRank = getRank (first), secondRank = getRank (second);

    // Natural order compares digits as numbers: of two files with order 3, "Pad 2" comes before
    // "Pad 10".
    if (firstRank == secondRank)
        return naturalPathOrder (first, second);

    return firstRank < secondRank ? -1 : 1;
}

int NaturalPresetFileComparator::compareElements (const juce::File& first, const juce::File& second) const
{
    if (first.isDirectory() != second.isDirectory())
        return first.isDirectory() ? -1 : 1;

    return naturalPathOrder (first, second);
}
} // namespace juce
