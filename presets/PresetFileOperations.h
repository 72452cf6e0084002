#pragma once

#include "platform/Services.h"
#include "presets/PresetManagerModel.h"

#include <functional>

namespace vh::presets
{
/** What the preset menu and the options menu do with preset files: write,
    overwrite, save as new, export, import, rename, delete, reset, load from a
    chooser and reveal the presets folder. Questions, choosers and messages go
    through the services layer.

    No directory entry outside the four bank folders of the presets folder is
    written, renamed or deleted (isInBanks), no existing file is replaced
    without asking, and a failed write, copy or delete is reported as such.
    Every target is judged right before the change, after the action's
    questions, whose modal loops may change the folders; a target outside the
    banks is refused before any question about replacing it. Message thread
    only. */
class PresetFileOperations
{
public:
    using BeforeSave = std::function<void (juce::XmlElement*)>;
    using ImportFile = std::function<void (juce::File, juce::File)>;

    /** Look-and-feels of a dialog and of its bank combo box; null keeps JUCE's. */
    struct DialogLooks
    {
        juce::LookAndFeel* dialog = nullptr;
        juce::LookAndFeel* comboBox = nullptr;
    };

    PresetFileOperations (juce::PresetManagerModel& model, juce::PreseteableProcessor& processor, platform::Services& services);

    /** Called after preset files were written or imported, before a new file
        is loaded (the preset menu rebuilds itself here). */
    std::function<void()> onLibraryChanged;

    //==============================================================================
    /** True for a directory entry below one of the four bank folders: the
        resolved folder that holds it plus its own name
        (platform::isEntryInsideFolder). A link inside a bank is in the banks
        wherever it leads, and is replaced or removed as an entry, its target
        never written or deleted; a link beside the banks is outside even
        when it leads into one. */
    bool isInBanks (const juce::File& file) const;

    /** A valid preset file (read through a link) whose entry is in the banks:
        what may be overwritten, renamed or deleted. */
    bool isLibraryPreset (const juce::String& path) const;

    /** "Overwrite existing preset?"; true for "Yes". */
    bool confirmOverwrite (juce::LookAndFeel* dialogLook);

    /** Writes the preset XML without its "type" mark to `file`, an entry in
        the banks; on success reports the change and loads the file (its
        modified mark cleared). On failure, and for an entry outside the
        banks, warns and changes nothing. */
    bool savePresetToFile (const juce::File& file, const BeforeSave& onBeforeSave);

    //==============================================================================
    /** Asks, then writes the preset XML (its "type" kept) over the current
        preset file, which must be a library preset and not a factory one.
        The modified mark is cleared only when the write succeeded. */
    void overwriteCurrentPreset (bool notifyBeforeOverwrite, const BeforeSave& onBeforeSave);

    /** Asks for a bank and a name, then saves into that user bank (as
        saveAskingBeforeReplacing). */
    void saveAsNewPreset (const BeforeSave& onBeforeSave, DialogLooks looks);

    /** Asks for a file (an entry in the banks) and saves the preset there
        (as saveAskingBeforeReplacing). */
    void exportCurrentPreset (const BeforeSave& onBeforeSave, juce::LookAndFeel* dialogLook);

    /** Lets the user pick preset files and imports them. */
    void chooseAndImportPresets (const ImportFile& onImportPreset);

    /** Asks for a user bank and copies the valid preset files among `files`
        into it, asking before an existing file is replaced; reports how many
        were copied. Answers that number (-1 when cancelled). */
    int importPresets (const juce::Array<juce::File>& files, const ImportFile& onImportPreset);

    /** Reloads the default preset. */
    void resetToDefault();

    /** Shows the presets folder in the system's file browser. */
    void revealPresetsFolder();

    /** Renames the current preset within its folder to the plain name
        `newName`, asking before another preset of that name is replaced. The
        unchanged name renames nothing; a change of letter case alone renames
        also where the file system ignores case. The parameters are not
        reloaded, so unsaved edits and the modified mark survive. Answers
        whether the file was renamed. */
    bool renameCurrentPreset (const juce::String& newName, juce::LookAndFeel* dialogLook);

    //==============================================================================
    /** Lets the user pick one preset file and loads it. */
    void loadPresetFromChooser();

    /** Asks, then deletes the current preset (a library preset that is not a
        factory one) and, while it is still the current one, loads the default
        preset. A failed delete is reported and loads nothing. */
    void deleteCurrentPreset (juce::LookAndFeel* dialogLook);

    /** Lets the user pick a folder and hands every preset file below it
        (sorted by path; regular files only, no link followed) to
        `importFiles`; nothing when there is none. */
    void importPresetsFromFolder (const std::function<void (const juce::Array<juce::File>&)>& importFiles);

    //==============================================================================
    // Texts of the dialogs and messages.
    static const juce::String overwriteTitle, overwriteQuestion, newPresetTitle, overwriteExistingQuestion, bankComboName,
        bankLabel, presetNameEditorName, presetLabel, defaultBankName, defaultPresetName, savePresetTitle, saveFailedMessage,
        importTitle, importedSuffix, exportTitle, loadTitle, deleteTitle, deleteFactoryMessage, deleteQuestion,
        deleteFailedMessage;

private:
    juce::File presetsFolder() const;
    juce::String filePattern() const;
    /** A native chooser titled `title` that starts in the presets folder, with
        `flags` (juce::FileBrowserComponent's) and the preset pattern unless
        it chooses folders. */
    platform::FileChooserRequest presetChooser (const juce::String& title, int flags) const;
    juce::File currentPresetFile() const;
    std::unique_ptr<juce::XmlElement> presetXml() const;
    void warnSaveFailed();
    bool askYesNo (const juce::String& title,
                   const juce::String& message,
                   platform::AlertIcon icon,
                   juce::LookAndFeel* dialogLook,
                   bool returnKeyForYes);

    /** Refuses a `file` outside the banks with the save warning, asks before
        an existing file is replaced, then saves (savePresetToFile judges the
        entry again after the question). */
    void saveAskingBeforeReplacing (const juce::File& file, const BeforeSave& onBeforeSave, juce::LookAndFeel* dialogLook);

    /** The user bank a typed name names, or an empty file when the name is not
        a plain folder name (an empty name is "User" itself). Created when missing. */
    juce::File userBankFolder (const juce::String& bankName) const;

    /** The bank combo box of the save and import dialogs. */
    platform::AlertComboBox bankComboBox (juce::LookAndFeel* look) const;

    /** Copies one preset file: its bytes are read once, judged as a preset
        and written exactly so, through a temporary file so that a failed copy
        leaves an existing target as it was. False, writing nothing, for a
        file that is no preset (any more). */
    bool copyPresetFile (const juce::File& source, const juce::File& target) const;

    juce::PresetManagerModel& model;
    juce::PreseteableProcessor& processor;
    platform::Services& services;

    // A chooser or an alert runs a modal loop, in which the editor (and the
    // preset bar owning this) can be closed: those callers check this is
    // still alive before they go on.
    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetFileOperations)
};
} // namespace vh::presets
