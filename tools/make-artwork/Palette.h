#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours shared by every image, so the board, pads and buttons match.
namespace artwork::palette
{
// Board
inline const juce::Colour boardTop { 0xff0b0c0f };
inline const juce::Colour boardBottom { 0xff131519 };
inline const juce::Colour panelTop { 0xff1b1d23 };
inline const juce::Colour panelBottom { 0xff141519 };
inline const juce::Colour panelEdge { 0xff2b2e36 };
inline const juce::Colour socket { 0xff0a0b0d };
inline const juce::Colour divider { 0xff272a31 };

// Text
inline const juce::Colour textBright { 0xffeef0f4 };
inline const juce::Colour textNormal { 0xffc9ced8 };
inline const juce::Colour textDim { 0xff7d8492 };
inline const juce::Colour textFaint { 0xff565c68 };

// Unlit controls
inline const juce::Colour controlTop { 0xff2c3039 };
inline const juce::Colour controlBottom { 0xff1d2027 };
inline const juce::Colour controlEdge { 0xff07080a };

// Instrument accent (amber) and reaction accent (coral)
inline const juce::Colour amberHot { 0xffffe6a8 };
inline const juce::Colour amber { 0xffffb545 };
inline const juce::Colour amberDeep { 0xffe47a12 };
inline const juce::Colour amberInk { 0xff3a1c00 };

inline const juce::Colour coralHot { 0xffffd0d6 };
inline const juce::Colour coral { 0xffff6b80 };
inline const juce::Colour coralDeep { 0xffd9344f };
inline const juce::Colour coralInk { 0xff3f0711 };
} // namespace artwork::palette
