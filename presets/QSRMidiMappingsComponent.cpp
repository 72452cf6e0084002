/*
 * Hosts the mapping grid in a viewport and passes parameter names through to it; closing the page
 * only hides it, so the grid goes on following its model.
 */
#include "presets/QSRMidiMappingsComponent.h"

namespace juce
{
const String QSRMidiMappingsComponent::titleText { "MIDI Mappings" };

QSRMidiMappingsComponent::GridViewport::GridViewport()
{
    setScrollBarsShown (true, false);
    getVerticalScrollBar().setColour (ScrollBar::thumbColourId, Colour (0xffc0c0c0));
}

void QSRMidiMappingsComponent::GridViewport::paint (Graphics& g) { g.fillAll (Colour (0xff555555).withAlpha (0.2f)); }

QSRMidiMappingsComponent::QSRMidiMappingsComponent()
{
    // The page's lookup is read at each call, so it may be assigned after construction; rows
    // already built keep their text until the next rebuild.
    grid.nameLookup = [this] (const String& id) { return parameterNameLookup ? parameterNameLookup (id) : id; };
    grid.setVisible (true);
    addChildComponent (grid);
    viewport.setViewedComponent (&grid, false);
    addAndMakeVisible (viewport);
}

// The grid is declared after the viewport and so destroyed before it; the viewport lets go of it
// first.
QSRMidiMappingsComponent::~QSRMidiMappingsComponent() { viewport.setViewedComponent (nullptr, false); }

void QSRMidiMappingsComponent::mouseDown (const MouseEvent&) { setVisible (false); }

void QSRMidiMappingsComponent::paint (Graphics& g)
{
    g.fillAll (Colours::black.withAlpha (0.8f));
    g.setColour (Colours::white);
    g.setFont ((float) getHeight() * 0.05f);
    g.drawText (titleText, Rectangle<int> (0, 20, getWidth(), 50), Justification::centred, true);
}

void QSRMidiMappingsComponent::resized()
{
    viewport.setBounds (50, 90, getWidth() - 100, getHeight() - 180);
    grid.setTopLeftPosition (50, 90);
    grid.setSize (getWidth() - 100, grid.getHeight());
    grid.layoutRows();
}
} // namespace juce
