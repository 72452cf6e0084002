#pragma once

#include "editor/PopupMenuLookAndFeel.h"
#include "editor/QSRComponentBase.h"
#include "platform/Services.h"
#include "presets/PresetFileOperations.h"
#include "presets/PresetManagerModel.h"
#include "presets/PresetSelectionComponent.h"
#include "presets/QSRMidiMapping.h"

#include <functional>
#include <memory>

namespace juce
{
/** The preset bar: the selector strip with its arrows and label, the preset
    menu of the four banks with its actions, the label's MIDI-learn menu, and
    a 33 ms timer that shows a modified preset's name in italics. */
class PresetMenuComponent : public QSRComponentBase, public Button::Listener, public PresetManagerModel::Listener, public Timer
{
public:
    /** One preset item of the menus: its result id and the file's full path. */
    struct PresetItem
    {
        int id = 0;
        String path;
    };

    /** `services` shows the menus, dialogs and choosers. */
    PresetMenuComponent (PresetManagerModel* model, PreseteableProcessor* processor, vh::platform::Services& services);
    ~PresetMenuComponent() override;

    void resized() override;
    void timerCallback() override;
    void presetLoaded (String path) override;
    void buttonClicked (Button*) override {}
    virtual void setColours (Colour colourA, Colour colourB);

    //==============================================================================
    /** Rebuilds the item table and the five menus from the presets folder. */
    void rebuildPresetMenu();

    /** Appends one item to the table and one preset item to `menu`. */
    void addPresetItem (const File& presetFile, PopupMenu& menu);

    /** Scans `folder` into `menu`: sub-folders as sub-menus, valid preset files as
        items; links (to folders or files) are left out and never followed. */
    void addFolderToMenu (const File& folder, PopupMenu& menu);

    /** The id of the last table entry with exactly `path`; -1 when there is none. */
    int findPresetItemId (const String& path) const;

    /** Rebuilds and shows the preset menu, then does what was chosen. */
    void showPresetMenu();

    /** "Overwrite existing preset?"; true for "Yes". */
    bool confirmOverwrite();

    /** Writes the current preset to `file` inside the banks and loads it. */
    void savePresetToFile (const File& file);

    /** Asks for a user bank and copies the preset files into it. */
    void importPresets (const Array<File>& files);

    /** The label's menu: a header with `title` and "MIDI learn..." for `mapping`. */
    void showMidiLearnMenu (const String& title, Rectangle<int> screenArea, QSRMidiMapping mapping);

    /** The look-and-feel of the dialogs, or null with `useDefaultLookAndFeel`. */
    LookAndFeel* getDialogLookAndFeel() const;

    /** The file operations behind the menus, also used by the options menu. */
    vh::presets::PresetFileOperations& getFileOperations() noexcept { return operations; }

    //==============================================================================
    std::function<void (QSRMidiMapping)> onMidiLearn;
    std::function<void (XmlElement*)> onBeforeSave;
    std::function<void (File, File)> onImportPreset;
    int overwriteItemId = 1000;
    int saveAsNewItemId = 1001;
    int openFolderItemId = 1002;
    int importItemId = 1003;
    int exportItemId = 1004;
    int resetItemId = 1005;
    bool showLabelMenu = true;
    bool useDefaultLookAndFeel = false;
    bool sortNaturally = true;
    bool showSaveOptions = false;
    bool showFileOptions = false;
    bool showFactoryBank = true;
    bool showCommunityBank = true;
    bool showCollaboratorsBank = false;
    bool notifyBeforeOverwrite = false;
    Image itemIcon;
    PresetManagerModel* presetModel;
    PreseteableProcessor* presetProcessor;
    std::unique_ptr<QSR::PopupMenuLookAndFeel> menuLookAndFeel;
    std::unique_ptr<QSR::PopupMenuLookAndFeel> comboLookAndFeel;
    std::unique_ptr<QSR::PopupMenuLookAndFeel> dialogLookAndFeel;
    std::unique_ptr<PresetSelectionComponent> presetSelector;
    std::unique_ptr<PopupMenu> presetMenu, factoryMenu, collaboratorsMenu, communityMenu, userMenu;
    Array<PresetItem> presetItems;

    // Texts of the preset menu.
    static const String resetItemText, importItemText, exportItemText, openFolderItemText, overwriteItemText, saveAsNewItemText,
        factoryMenuText, collaboratorsMenuText, communityMenuText, userMenuText, midiLearnItemText, labelMenuTitlePrefix;

private:
    void addComponents();
    void handleLabelMouseDown (const MouseEvent& event);
    void showLabelMidiLearnMenu();

    /** Loads the entry `offset` places from the current preset's, clamped to the table. */
    void stepPreset (int offset);

    void renameCurrentPreset (const String& newName);
    void showCurrentPresetName (const String& path);
    void applyModifiedFont();
    bool isFixedItemId (int id) const;
    File bankFolder (const String& name) const;

    vh::platform::Services& services;
    vh::presets::PresetFileOperations operations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMenuComponent)
};
} // namespace juce
