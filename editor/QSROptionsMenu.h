#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QSRAudioProcessorBase;

namespace juce
{
class PresetMenuComponent;
}

/** The content of the editor frame's options menu: a "Presets" section
    (load, delete, import from a folder, open the presets folder), a "Live"
    section (load, save, clear the live set) and a "MIDI" section (load, save
    the MIDI mappings), each behind its switch. Choosers and questions go
    through the processor's services; the MIDI-mapping model is called under
    the processor's `midiMappingsLock`, after the chooser has closed. */
struct QSROptionsMenu
{
    /** Clears `menu` and adds the sections whose switches are on: the preset
        section when `presetOptionsEnabled`, the other two by the processor's
        `liveSetsEnabled` and `midiMappingsEnabled`. */
    static void rebuild (juce::PopupMenu& menu,
                         bool presetOptionsEnabled,
                         juce::PresetMenuComponent& presetBar,
                         QSRAudioProcessorBase& processor);

    static void addPresetOptionsToMenu (juce::PopupMenu& menu, juce::PresetMenuComponent& presetBar);
    static void addLiveOptionsToMenu (juce::PopupMenu& menu, QSRAudioProcessorBase& processor);
    static void addMIDIOptionsToMenu (juce::PopupMenu& menu, QSRAudioProcessorBase& processor);

    // Texts of the menu and its choosers ("Open preset folder" is the preset menu's).
    static const juce::String presetsHeader, loadPresetItem, deletePresetItem, importFolderItem, liveHeader, loadLiveSetItem,
        saveLiveSetItem, clearLiveSetItem, midiHeader, loadMappingsItem, saveMappingsItem, loadLiveSetTitle, saveLiveSetTitle,
        loadMappingsTitle, saveMappingsTitle;
};
