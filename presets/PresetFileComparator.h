#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
/** The order-based sort of the preset menu: folders before files; folders
    ranked by the two-digit number of their "_NN " prefix (999 without one),
    preset files by their root's "order" attribute (0 without one); equal
    ranks in case-insensitive natural order of the full paths. */
struct PresetFileComparator
{
    /** `presetExtension` without the dot: files with it are ranked by "order". */
    explicit PresetFileComparator (juce::String presetExtension)
        : extension (std::move (presetExtension))
    {}

    int compareElements (const juce::File& first, const juce::File& second) const;

    /** Group 1 of the preset-order pattern found anywhere in `name`; 999 when
        there is none. */
    static int getOrderNumber (const juce::String& name);

    /** The title a folder shows: group 2 of the preset-order pattern when the
        name holds a match, else the name itself. */
    static juce::String getFolderTitle (const juce::String& name);

    /** The rank of one file or folder. */
    int getRank (const juce::File& file) const;

    juce::String extension;
};

/** The natural sort of the preset menu: folders before files, then the full
    paths in natural order, letter case ignored on every system. */
struct NaturalPresetFileComparator
{
    int compareElements (const juce::File& first, const juce::File& second) const;
};
} // namespace juce
