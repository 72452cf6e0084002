#pragma once

#include "editor/QSRTextButton.h"
#include "platform/Services.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** The about panel: the product's name, maker, version with build and the
    plug-in format in four centred lines over a dark veil, and a button that
    opens the user manual. Any click on the panel outside the button hides it. */
class AboutComponent : public juce::Component, public juce::Button::Listener
{
public:
    /** `services` opens the manual and shows the warning when it is missing. */
    AboutComponent (juce::String maker,
                    juce::String product,
                    juce::String version,
                    juce::String buildId,
                    vh::platform::Services& services);
    ~AboutComponent() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** The text of line 1 to 4. */
    juce::String getLine (int line) const;

    /** Where line 1 to 4 is drawn. */
    juce::Rectangle<int> getLineBounds (int line) const;

    float getTextHeight() const;

    juce::String maker, product, version, buildId;
    juce::String wrapperName;
    juce::String manualPath;
    juce::QSRTextButton manualButton;
    juce::Point<float> buttonSize; // (0, 0): proportional to the panel
    float scale = 1.0f;

    static const juce::String makerLine;
    static const juce::String missingManualTitle;
    static const juce::String missingManualMessage;

private:
    void openManual();

    vh::platform::Services& services;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
} // namespace juce
