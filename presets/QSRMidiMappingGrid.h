#pragma once

#include "editor/QSRComponentBase.h"
#include "presets/QSRMidiMappingsModel.h"

#include <functional>

namespace juce
{
/** The MIDI-mapping page's grid: one row per mapping of the model, laid out
    at 2 % of the grid's width per row, 3 pixels apart, the grid at least 200
    high; "No MIDI mappings" while there is none. */
class QSRMidiMappingGrid : public QSRComponentBase, private QSRMidiMappingsModel::Listener
{
public:
    /** One mapping as a row: what it drives and the message it answers. */
    class Row : public Component
    {
    public:
        Row (String targetText, String messageText);

        void paint (Graphics& g) override;

        const String targetText, messageText;
    };

    QSRMidiMappingGrid();
    ~QSRMidiMappingGrid() override;

    void paint (Graphics& g) override;
    void resized() override;

    /** The model to show and the lock its list is read under; rows follow its
        loads and changes. Null detaches. */
    void setModel (QSRMidiMappingsModel* model, CriticalSection* lock);

    /** Builds one row per mapping, in list order. */
    void rebuildRows();

    /** Gives the grid its height for the rows it holds and places them. */
    void layoutRows();

    /** The target of a mapping as a row shows it. */
    String targetTextFor (const QSRMidiMapping& mapping) const;

    std::function<String (const String&)> nameLookup;
    QSRMidiMappingsModel* midiMappingsModel = nullptr;
    OwnedArray<Row> rows;

    static const String noMappingsText;

private:
    void midiMappingsLoaded() override { rebuildRows(); }
    void midiMappingsChanged() override { rebuildRows(); }

    CriticalSection* midiMappingsLock = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRMidiMappingGrid)
};
} // namespace juce
