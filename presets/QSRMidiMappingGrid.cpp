/*
 * Keeps a column of text rows in step with a list of MIDI mappings owned elsewhere. Attaching a
 * model registers the grid as its listener, and a load or change notice then leads to a full
 * rebuild: copy the list, delete the old rows, create new ones and place them. Layout sets the
 * grid's own height from the row count, so a parent needs to choose only the width.
 */
#include "presets/QSRMidiMappingGrid.h"

#include "presets/QSRMidiLearnComponent.h"

namespace juce
{
const String QSRMidiMappingGrid::noMappingsText { "No MIDI mappings" };

namespace
{
constexpr int minimumGridHeight = 200, rowGap = 3;
}

QSRMidiMappingGrid::Row::Row (String target, String message)
    : targetText (std::move (target)),
      messageText (std::move (message))
{
    // Clicks go through the row to whatever lies behind it.
    setInterceptsMouseClicks (false, false);
}

void QSRMidiMappingGrid::Row::paint (Graphics& g)
{
    const auto area = getLocalBounds();
    g.setColour (Colours::white);
    g.setFont ((float) getHeight() * 0.8f);
    g.drawText (targetText, area.withWidth (area.getWidth() * 2 / 3), Justification::centredLeft, true);
    g.drawText (messageText, area.withTrimmedLeft (area.getWidth() * 2 / 3), Justification::centredRight, true);
}

QSRMidiMappingGrid::QSRMidiMappingGrid() = default;

// Detaching takes the grid off the model's listener list, so an attached model must still exist at
// this point.
QSRMidiMappingGrid::~QSRMidiMappingGrid() { setModel (nullptr, nullptr); }

void QSRMidiMappingGrid::setModel (QSRMidiMappingsModel* model, CriticalSection* lock)
{
    if (midiMappingsModel != nullptr)
        midiMappingsModel->listeners.remove (this);

    midiMappingsModel = model;
    midiMappingsLock = lock;

    if (midiMappingsModel != nullptr)
        midiMappingsModel->listeners.add (this);

    rebuildRows();
}

String QSRMidiMappingGrid::targetTextFor (const QSRMidiMapping& mapping) const
{
    switch (mapping.type)
    {
        case QSRMidiMapping::parameterTarget:
            return nameLookup ? nameLookup (mapping.data1) : mapping.data1;
        case QSRMidiMapping::presetTarget:
            return File::createFileWithoutCheckingPath (mapping.data1).getFileNameWithoutExtension();
        default:
            return mapping.data1;
    }
}

void QSRMidiMappingGrid::rebuildRows()
{
    // A copy of the list, taken under the lock the audio thread's dispatch
    // and learn capture also hold.
    Array<QSRMidiMapping> mappings;
    const auto copyList = [&] {
        for (const auto* mapping : midiMappingsModel->mappings)
            mappings.add (*mapping);
    };

    if (midiMappingsModel != nullptr && midiMappingsLock != nullptr)
    {
        const ScopedLock sl (*midiMappingsLock);
        copyList();
    }
    else if (midiMappingsModel != nullptr)
    {
        copyList();
    }

    // The lock is released by now, so the name lookup and the component work below do not hold up
    // a thread that wants it.
    rows.clear();
    for (const auto& mapping : mappings)
    {
        auto* row = rows.add (std::make_unique<Row> (
            targetTextFor (mapping), QSRMidiLearnComponent::signalTextFor (mapping.signal) + " #" + String (mapping.number)));
        addAndMakeVisible (row);
    }

    layoutRows();
    repaint();
}

void QSRMidiMappingGrid::layoutRows()
{
    const auto rowHeight = (int) ((float) getWidth() * 0.02f);
    const auto pitch = rowHeight + rowGap;

    // At a width of 1000 a row is 20 high and the pitch 23: ten rows give 230, eight give 184 and
    // therefore the minimum of 200. A changed height makes setSize call resized and so this method
    // again; that inner call finds the size unchanged, which ends the recursion.
    setSize (getWidth(), jmax (minimumGridHeight, rows.size() * pitch));

    for (int i = 0; i < rows.size(); ++i)
        rows.getUnchecked (i)->setBounds (0, i * pitch, getWidth(), rowHeight);
}

void QSRMidiMappingGrid::resized() { layoutRows(); }

void QSRMidiMappingGrid::paint (Graphics& g)
{
    if (! rows.isEmpty())
        return;

    g.setColour (Colours::white);
    g.setFont ((float) getHeight() * 0.15f);
    g.drawText (noMappingsText, Rectangle<int> (0, 100, getWidth(), 50), Justification::centred, true);
}
} // namespace juce
