#pragma once

#include "ArtworkFonts.h"

namespace artwork
{
constexpr int voiceButtonWidth = 242;
constexpr int voiceButtonHeight = 66;
constexpr float voiceButtonMargin = 4.0f;

// A voice button: 242 x 132, normal state on top, selected state below.
juce::Image makeVoiceButtonImage (const ArtworkFonts& fonts, const juce::String& text);

juce::Rectangle<float> voiceButtonBodyBounds (juce::Rectangle<float> buttonBounds);
} // namespace artwork
