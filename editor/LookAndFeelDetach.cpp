#include "editor/LookAndFeelDetach.h"

#include <algorithm>

namespace vh
{
namespace
{
using Looks = std::initializer_list<const juce::LookAndFeel*>;

void detachLooks (juce::Component& component, Looks looks)
{
    // The component's own look or an inherited one: letting go of an
    // inherited one changes nothing, and the parent has let go already.
    if (std::find (looks.begin(), looks.end(), &component.getLookAndFeel()) != looks.end())
        component.setLookAndFeel (nullptr);

    // A look change may replace children (a combo box makes a new label), so
    // the walk goes over safe pointers to the children the change left.
    juce::Array<juce::Component::SafePointer<juce::Component>> children;
    for (auto* child : component.getChildren())
        children.add (child);

    for (auto& child : children)
        if (child != nullptr)
            detachLooks (*child, looks);
}
} // namespace

void detachLooksFromDesktop (Looks looks)
{
    auto& desktop = juce::Desktop::getInstance();

    juce::Array<juce::Component::SafePointer<juce::Component>> windows;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        windows.add (desktop.getComponent (i));

    for (auto& window : windows)
        if (window != nullptr)
            detachLooks (*window, looks);
}
} // namespace vh
