#pragma once

#include "editor/QSRComponentBase.h"
#include "presets/QSRMidiMappingGrid.h"

#include <functional>

namespace juce
{
/** The "MIDI Mappings" page: a translucent page over the editor with a title
    and the scrolling grid of mappings; a click on the page outside the grid
    closes it. */
class QSRMidiMappingsComponent : public QSRComponentBase
{
public:
    /** The viewport of the grid: a faint grey background, a silver vertical
        scroll bar when needed, never a horizontal one. */
    class GridViewport : public Viewport
    {
    public:
        GridViewport();
        void paint (Graphics& g) override;
    };

    QSRMidiMappingsComponent();
    ~QSRMidiMappingsComponent() override;

    void mouseDown (const MouseEvent&) override;
    void paint (Graphics& g) override;
    void resized() override;

    /** Display names of parameter ids for the grid; empty shows the ids. */
    std::function<String (const String&)> parameterNameLookup;
    GridViewport viewport;
    QSRMidiMappingGrid grid;

    static const String titleText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRMidiMappingsComponent)
};
} // namespace juce
