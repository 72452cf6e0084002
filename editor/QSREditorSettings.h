#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

/** The per-user settings record "plugin.settings": a "settings" tree whose
    "gui" child holds the UI-size id in "size". Read when constructed,
    written by `save`. */
class QSREditorSettings
{
public:
    explicit QSREditorSettings (const juce::File& file);

    /** Writes the tree to the settings file. A failed write is ignored and
        leaves the file as it was; the next start reads whatever it holds. */
    void save() const;

    /** The settings file of a per-user data folder. */
    static juce::File fileIn (const juce::File& userDataFolder);

    juce::ValueTree settingsTree;
    juce::File settingsFile;
    juce::String guiKey;
    juce::String sizeKey;
};
