#include "editor/QSROptionsMenu.h"

#include "presets/PresetMenuComponent.h"
#include "processor/QSRAudioProcessorBase.h"

const juce::String QSROptionsMenu::presetsHeader { "Presets" };
const juce::String QSROptionsMenu::loadPresetItem { "Load preset..." };
const juce::String QSROptionsMenu::deletePresetItem { "Delete current preset..." };
const juce::String QSROptionsMenu::importFolderItem { "Import presets from folder..." };
const juce::String QSROptionsMenu::liveHeader { "Live" };
const juce::String QSROptionsMenu::loadLiveSetItem { "Load Live Set..." };
const juce::String QSROptionsMenu::saveLiveSetItem { "Save Live Set..." };
const juce::String QSROptionsMenu::clearLiveSetItem { "Clear Current Live Set" };
const juce::String QSROptionsMenu::midiHeader { "MIDI" };
const juce::String QSROptionsMenu::loadMappingsItem { "Load MIDI Mappings..." };
const juce::String QSROptionsMenu::saveMappingsItem { "Save MIDI Mappings..." };
const juce::String QSROptionsMenu::loadLiveSetTitle { "Load Live Set" };
const juce::String QSROptionsMenu::saveLiveSetTitle { "Save Live Set" };
const juce::String QSROptionsMenu::loadMappingsTitle { "Load MIDI Mappings" };
const juce::String QSROptionsMenu::saveMappingsTitle { "Save MIDI Mappings" };

namespace
{
/** A native chooser for one file of `extension` in `folder` (created first);
    an empty file when the user cancelled. */
juce::File chooseOneFile (vh::platform::Services& services,
                          const juce::String& title,
                          const juce::File& folder,
                          const juce::String& extension,
                          bool saving)
{
    // An existing folder is left as it is, so this matters on first use, when the chooser would
    // otherwise start in a folder that is not there.
    folder.createDirectory();

    vh::platform::FileChooserRequest request;
    request.title = title;
    request.initialFileOrDirectory = folder;
    // The dot is added here, so `extension` must come without one: "abc" gives "*.abc".
    request.filePatterns = "*." + extension;
    // The callers write to the chosen file without checking whether it exists, so the overwrite
    // question has to come from the chooser. Neither mode allows multiple selection.
    request.flags = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting
                           : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    const auto chosen = services.chooseFiles (request);
    // Callers compare the result with juce::File(), so a cancelled chooser needs no separate flag.
    return chosen.isEmpty() ? juce::File() : chosen.getFirst();
}
} // namespace

void QSROptionsMenu::rebuild (juce::PopupMenu& menu,
                              bool presetOptionsEnabled,
                              juce::PresetMenuComponent& presetBar,
                              QSRAudioProcessorBase& processor)
{
    // Lets the same menu be rebuilt any number of times; without it each call would add its
    // sections again.
    menu.clear();

    if (presetOptionsEnabled)
        addPresetOptionsToMenu (menu, presetBar);

    // The switches are read on each rebuild, so a change shows up the next time the menu is
    // rebuilt, not in one already filled.
    if (processor.liveSetsEnabled)
        addLiveOptionsToMenu (menu, processor);

    if (processor.midiMappingsEnabled)
        addMIDIOptionsToMenu (menu, processor);
}

// JUCE runs a menu item's action from a posted call once the menu has closed,
// by when the editor with its preset bar, or the processor, may be gone: the
// actions reach them through safe pointers and then do nothing. A chooser runs
// a modal loop, in which they can go too: the actions look again after it.
void QSROptionsMenu::addPresetOptionsToMenu (juce::PopupMenu& menu, juce::PresetMenuComponent& presetBar)
{
    const juce::Component::SafePointer<juce::PresetMenuComponent> bar (&presetBar);
    menu.addSectionHeader (presetsHeader);
    menu.addItem (loadPresetItem, true, false, [bar] {
        if (bar != nullptr)
            bar->getFileOperations().loadPresetFromChooser();
    });
    menu.addItem (deletePresetItem, true, false, [bar] {
        if (bar != nullptr)
            bar->getFileOperations().deleteCurrentPreset (bar->getDialogLookAndFeel());
    });
    menu.addItem (importFolderItem, true, false, [bar] {
        if (bar != nullptr)
            bar->getFileOperations().importPresetsFromFolder ([bar] (const juce::Array<juce::File>& files) {
                if (bar != nullptr) // the chooser runs a modal loop, in which the editor may close
                    bar->importPresets (files);
            });
    });
    menu.addItem (juce::PresetMenuComponent::openFolderItemText, true, false, [bar] {
        if (bar != nullptr)
            bar->getFileOperations().revealPresetsFolder();
    });
}

void QSROptionsMenu::addLiveOptionsToMenu (juce::PopupMenu& menu, QSRAudioProcessorBase& processor)
{
    const juce::WeakReference<QSRAudioProcessorBase> p (&processor);
    menu.addSectionHeader (liveHeader);
    menu.addItem (loadLiveSetItem, true, false, [p] {
        if (p == nullptr)
            return;
        auto& live = *p->liveModel;
        if (const auto file = chooseOneFile (p->services, loadLiveSetTitle, live.getLiveSetsFolder(), live.fileExtension, false);
            file != juce::File() && p != nullptr)
            live.loadFromFile (file);
    });
    menu.addItem (saveLiveSetItem, true, false, [p] {
        if (p == nullptr)
            return;
        auto& live = *p->liveModel;
        if (const auto file = chooseOneFile (p->services, saveLiveSetTitle, live.getLiveSetsFolder(), live.fileExtension, true);
            file != juce::File() && p != nullptr && live.saveToFile (file))
            live.loadFromFile (file);
    });
    menu.addItem (clearLiveSetItem, true, false, [p] {
        if (p == nullptr)
            return;
        for (auto* group : p->liveModel->groups)
            for (auto* scene : group->scenes)
                scene->preset = juce::File();
    });
}

void QSROptionsMenu::addMIDIOptionsToMenu (juce::PopupMenu& menu, QSRAudioProcessorBase& processor)
{
    const juce::WeakReference<QSRAudioProcessorBase> p (&processor);
    menu.addSectionHeader (midiHeader);
    menu.addItem (loadMappingsItem, true, false, [p] {
        if (p == nullptr)
            return;
        auto& mappings = *p->midiMappingsModel;
        if (const auto file = chooseOneFile (
                p->services, loadMappingsTitle, mappings.getMidiMappingsFolder(), mappings.fileExtension, false);
            file != juce::File() && p != nullptr)
        {
            const juce::ScopedLock sl (p->midiMappingsLock);
            mappings.loadFromFile (file);
        }
    });
    menu.addItem (saveMappingsItem, true, false, [p] {
        if (p == nullptr)
            return;
        auto& mappings = *p->midiMappingsModel;
        if (const auto file = chooseOneFile (
                p->services, saveMappingsTitle, mappings.getMidiMappingsFolder(), mappings.fileExtension, true);
            file != juce::File() && p != nullptr)
        {
            const juce::ScopedLock sl (p->midiMappingsLock);
            if (mappings.saveToFile (file))
                mappings.loadFromFile (file);
        }
    });
}
