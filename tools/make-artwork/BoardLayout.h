#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the editor places the controls on the 1200 x 1154 board. The background
// draws wells and labels at these places, so they must match the editor.
namespace artwork::layout
{
constexpr int boardWidth = 1200;
constexpr int boardHeight = 1154;

inline const std::array<juce::Point<int>, 3> voiceButtons { { { 126, 282 }, { 381, 282 }, { 638, 282 } } };

constexpr std::array<int, 4> padColumns { 122, 320, 518, 716 };
constexpr std::array<int, 4> padRows { 354, 516, 679, 840 };
constexpr int reactionColumn = 914;

// Top-left corner of pad 0..19: sixteen instrument pads row by row, then
// the four reaction pads down the right-hand column.
inline juce::Point<int> padOrigin (int index)
{
    return index < 16 ? juce::Point<int> { padColumns[(size_t) (index % 4)], padRows[(size_t) (index / 4)] }
                      : juce::Point<int> { reactionColumn, padRows[(size_t) (index - 16)] };
}

struct LinkArea
{
    juce::Rectangle<int> bounds;
    const char* title;
};

// The three areas that open web pages: a band's site, the maker's site and a partner's site.
inline const std::array<LinkArea, 3> linkAreas {
    { { { 330, 1015, 135, 100 }, "THE BAND" }, { { 533, 1015, 135, 100 }, "OSTRELAN" }, { { 730, 1015, 135, 100 }, "PARTNER" } }
};
} // namespace artwork::layout
