#pragma once

#include <juce_core/juce_core.h>

/** One UI size the editor offers: its id in the size box, its name and its scale. */
struct UISizeOption
{
    int id = -1;
    juce::String name;
    float scale = 1.0f;
};
