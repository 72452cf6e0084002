/*
 * Draws four centred text lines over a translucent black panel and opens the manual from a button.
 * The lines and the button's top take their measures from the panel's height times `scale`, so a
 * changed scale or button size reaches the button only when resized() runs again. A button click
 * leads through buttonClicked to openManual, which hands the file to the services or has them show
 * a warning. The services are held by reference and must outlive the panel.
 */
#include "editor/AboutComponent.h"

namespace juce
{
const juce::String AboutComponent::makerLine ("Ostrelan");
const juce::String AboutComponent::missingManualTitle ("Warning");
const juce::String AboutComponent::missingManualMessage ("Help file does not exist!");

AboutComponent::AboutComponent (juce::String makerName,
                                juce::String productName,
                                juce::String versionText,
                                juce::String buildIdentifier,
                                vh::platform::Services& servicesToUse)
    : maker (std::move (makerName)),
      product (std::move (productName)),
      version (std::move (versionText)),
      buildId (std::move (buildIdentifier)),
      manualButton ("Open Manual"),
      services (servicesToUse)
{
    manualButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
    manualButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    manualButton.addListener (this);
    addChildComponent (manualButton); // the product editor shows it when the manual exists
}

AboutComponent::~AboutComponent() { manualButton.removeListener (this); }

//==============================================================================
// The panel's measures are single-precision products taken in the order
// written and truncated, so that a panel of a given height always lays out
// on the same pixels.
juce::String AboutComponent::getLine (int line) const
{
    switch (line)
    {
        case 1:
            return product;
        case 2:
            return makerLine; // a fixed text, whatever `maker` holds
        case 3:
            return version + " (" + buildId + ")";
        case 4:
            return wrapperName + " " + "64-bit";
        default:
            return {};
    }
}

juce::Rectangle<int> AboutComponent::getLineBounds (int line) const
{
    const auto h = (float) getHeight();
    return { 0, (int) (h * scale * 0.13f * (float) line), getWidth(), (int) (h * scale * 0.1f) };
}

float AboutComponent::getTextHeight() const { return (float) getHeight() * scale * 0.05f; }

void AboutComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // Has to follow setColour, since it changes the opacity of the current colour; the next
    // setColour makes the text opaque again.
    g.setOpacity (0.8f);
    g.fillRect (getLocalBounds());

    g.setColour (juce::Colours::white);
    g.setFont (g.getCurrentFont().withHeight (getTextHeight()));

    for (int line = 1; line <= 4; ++line)
        g.drawText (getLine (line), getLineBounds (line), juce::Justification::centred, true);
}

void AboutComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Both sides must be 0 for proportional sizing; with only one set, the other is used as 0.
    const auto proportional = buttonSize.x == 0.0f && buttonSize.y == 0.0f;
    const auto buttonWidth = proportional ? (int) (w * 0.1f) : (int) buttonSize.x;
    const auto buttonHeight = proportional ? (int) (h * scale * 0.07f) : (int) buttonSize.y;

    manualButton.setBounds (manualButton.getX(), (int) (h * scale * 0.13f * 5.6f), buttonWidth, buttonHeight);
}

void AboutComponent::mouseDown (const juce::MouseEvent&) { setVisible (false); }

void AboutComponent::buttonClicked (juce::Button* button)
{
    if (button == &manualButton)
        openManual();
}

void AboutComponent::openManual()
{
    // Only an absolute path names a file; anything else counts as missing.
    const auto manual = juce::File::isAbsolutePath (manualPath) ? juce::File (manualPath) : juce::File();

    // A directory also exists on disk, so it needs a test of its own to count as missing.
    if (manual == juce::File() || ! manual.exists() || manual.isDirectory())
    {
        services.showMessageBoxAsync (vh::platform::AlertIcon::warning, missingManualTitle, missingManualMessage);
        return;
    }

    services.openDocument (manual);
}
} // namespace juce
