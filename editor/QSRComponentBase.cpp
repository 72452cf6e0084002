#include "editor/QSRComponentBase.h"

namespace juce
{
QSRComponentBase::QSRComponentBase()
{
    setWantsKeyboardFocus (true);
}

void QSRComponentBase::paint (Graphics& g)
{
    if (! (drawDebugFrame && hasBackground))
        return;

    g.fillAll (backgroundColour);
    g.setColour (Colour (0xffffff00));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}

void QSRComponentBase::setScale (float newScale)
{
    for (auto* child : getChildren())
    {
        auto* scalable = dynamic_cast<QSRComponentBase*> (child);

        // Written as "not equal" so that a NaN on either side counts as a change.
        if (scalable == nullptr || scalable->scale == newScale)
            continue;

        scalable->scale = newScale;
        scalable->setScale (newScale);
    }
}
} // namespace juce
