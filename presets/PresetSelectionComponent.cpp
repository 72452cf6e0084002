/*
 * Lays out the two arrows and the name label, and turns their button, label and mouse events into
 * the four callbacks. Each callback is tested before use, so an owner may leave it unset. No
 * preset logic lives here: the owner writes the label's text and decides what a step or an edit
 * does.
 */
#include "presets/PresetSelectionComponent.h"

namespace juce
{
namespace
{
// Starting sizes, 470 by 56 in all, which hold until the first resized().
constexpr int arrowWidth = 40, labelWidth = 390, stripHeight = 56;
}

PresetSelectionComponent::PresetSelectionComponent()
{
    previousButton = std::make_unique<QSRArrowButton> ("previous", 0.0f, Colour (0xffffffff));
    previousButton->setBounds (0, 0, arrowWidth, stripHeight);
    previousButton->setConnectedEdges (Button::ConnectedOnRight);
    previousButton->addListener (this);
    previousButton->setLookAndFeel (&arrowLookAndFeel);
    addAndMakeVisible (*previousButton);

    presetLabel.setFont (Font (32.0f));
    presetLabel.setBounds (previousButton->getRight(), 0, labelWidth, stripHeight);
    presetLabel.setText ("Default", dontSendNotification);
    presetLabel.setEditable (false, true, true);
    presetLabel.addListener (this);
    // The label receives its own clicks, so this component has to listen to it to get them in
    // mouseDown(). With `true` its nested children, such as the open text editor, report too.
    presetLabel.addMouseListener (this, true);
    presetLabel.setJustificationType (Justification::centred);
    presetLabel.setColour (Label::backgroundColourId, getLookAndFeel().findColour (ResizableWindow::backgroundColourId));
    presetLabel.setColour (Label::outlineColourId, Colour (0xffd3d3d3).darker (0.4f));
    addAndMakeVisible (presetLabel);

    nextButton = std::make_unique<QSRArrowButton> ("next", 0.5f, Colour (0xffffffff));
    nextButton->setBounds (presetLabel.getRight(), 0, arrowWidth, stripHeight);
    nextButton->setConnectedEdges (Button::ConnectedOnLeft);
    nextButton->addListener (this);
    nextButton->setLookAndFeel (&arrowLookAndFeel);
    addAndMakeVisible (*nextButton);
}

PresetSelectionComponent::~PresetSelectionComponent()
{
    presetLabel.removeMouseListener (this);
    // The arrows go before the look-and-feel they use.
    nextButton = nullptr;
    previousButton = nullptr;
}

void PresetSelectionComponent::mouseDown (const MouseEvent& event)
{
    // Filters out clicks on the strip itself and inside the label's text editor.
    if (event.eventComponent == &presetLabel && onLabelMouseDown)
        onLabelMouseDown (event);
}

void PresetSelectionComponent::resized()
{
    const auto w = (float) getWidth();
    // At a width of 300 and a factor of 1 each arrow gets 30 pixels, and the label the remaining
    // 238 after two gaps of 1.
    const auto arrowColumn = (int) (w * 0.1f * arrowWidthFactor);

    using Track = Grid::TrackInfo;
    Grid grid;
    grid.templateRows = { Track (Grid::Fr (1)) };
    grid.templateColumns = { Track (Grid::Px (arrowColumn)), Track (Grid::Fr (4)), Track (Grid::Px (arrowColumn)) };
    grid.columnGap = Grid::Px (1);
    grid.rowGap = Grid::Px (0);
    grid.items = { GridItem (*previousButton), GridItem (presetLabel), GridItem (*nextButton) };
    grid.performLayout (getLocalBounds());

    // A 300 wide strip gives a height of 20. withHeight() keeps the style, so an italic name stays
    // italic.
    presetLabel.setFont (presetLabel.getFont().withHeight (w * 20.0f / 300.0f));
}

// Runs whenever the editor closes. On Escape or lost focus JUCE first puts the old text back, so
// the owner is then handed the unchanged name.
void PresetSelectionComponent::editorHidden (Label*, TextEditor& editor)
{
    if (onLabelEdited)
        onLabelEdited (editor.getText());
}

void PresetSelectionComponent::buttonClicked (Button* button)
{
    if (button == previousButton.get() && onPrevious)
        onPrevious();
    else if (button == nextButton.get() && onNext)
        onNext();
}
} // namespace juce
