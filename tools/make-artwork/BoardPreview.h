#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace artwork
{
// The board as the editor shows it: the background with the voice buttons
// and pads placed on it, voice 1 selected and a few pads lit. Only for
// checking the artwork by eye; the editor does not use it.
juce::Image makeBoardPreview (const std::map<juce::String, juce::Image>& imagesByFileName);
} // namespace artwork
