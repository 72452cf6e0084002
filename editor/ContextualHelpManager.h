#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** Shows the hint of a control when the control asks for it; the editor
    frame implements it. */
class ContextualHelpManager
{
public:
    virtual ~ContextualHelpManager() = default;

    /** `component` is the control the hint is about, `text` its hint. */
    virtual void showContextualHelp (Component& component, const String& text) = 0;
};
} // namespace juce
