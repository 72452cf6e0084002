#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** The custom component of a preset menu item that shows an icon: it draws
    nothing, keeps the size the menu hands it, and triggers its item when
    clicked. */
class CustomComponent : public PopupMenu::CustomComponent
{
public:
    CustomComponent()
        : PopupMenu::CustomComponent (true)
    {}

    void paint (Graphics&) override {}
    void getIdealSize (int&, int&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomComponent)
};
} // namespace juce
