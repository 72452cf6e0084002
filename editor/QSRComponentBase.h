#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** A component with a layout scale that it hands down to its children of the
    same kind, and an optional background that is drawn only in the debug
    frame mode. Subclasses multiply their layout sizes by `scale` in `resized`. */
class QSRComponentBase : public Component
{
public:
    QSRComponentBase();

    /** Draws the background and a yellow frame when both `drawDebugFrame` and
        `hasBackground` are set; otherwise nothing. */
    void paint (Graphics& g) override;

    /** Gives `newScale` to every direct child of this kind whose scale differs
        and lets each pass it on. This component's own `scale` is its owner's
        to set; no layout is triggered. */
    virtual void setScale (float newScale);

    bool drawDebugFrame = false;
    float scale = 1.0f;
    bool hasBackground = false;
    Colour backgroundColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRComponentBase)
};
} // namespace juce
