#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vh
{
/** One pad of the board: plays its note on mouse-down through `onPad`, and
    shows its pressed image while `pressed` is set (by the editor's pad
    display, never by the mouse). */
class KitComponent : public juce::Component
{
public:
    explicit KitComponent (int note);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (int)> onPad;
    int midiNote;
    bool pressed = false;
    juce::Image normalImage;
    juce::Image pressedImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitComponent)
};
} // namespace vh
