#include "presets/PresetFileOperations.h"

#include "platform/AbsolutePath.h"
#include "platform/ResolvedPath.h"
#include "presets/XmlTreeFile.h"

namespace vh::presets
{
using platform::AlertIcon;

const juce::String PresetFileOperations::overwriteTitle { "Overwrite Preset" };
const juce::String PresetFileOperations::overwriteQuestion { "Are you sure you want to overwrite current preset?" };
const juce::String PresetFileOperations::newPresetTitle { "New preset" };
const juce::String PresetFileOperations::overwriteExistingQuestion { "Overwrite existing preset?" };
// This name and presetNameEditorName are keys rather than visible texts: the dialog's answer is
// looked up by them after it closes.
const juce::String PresetFileOperations::bankComboName { "bank_name" };
const juce::String PresetFileOperations::bankLabel { "Bank" };
const juce::String PresetFileOperations::presetNameEditorName { "preset_name" };
const juce::String PresetFileOperations::presetLabel { "Preset" };
const juce::String PresetFileOperations::defaultBankName { "Bank 1" };
const juce::String PresetFileOperations::defaultPresetName { "New Preset" };
const juce::String PresetFileOperations::savePresetTitle { "Save preset" };
const juce::String PresetFileOperations::saveFailedMessage { "An error occured while saving your preset" };
const juce::String PresetFileOperations::importTitle { "Import presets" };
const juce::String PresetFileOperations::importedSuffix { " preset/s imported" };
const juce::String PresetFileOperations::exportTitle { "Export current preset" };
const juce::String PresetFileOperations::loadTitle { "Load preset" };
const juce::String PresetFileOperations::deleteTitle { "Delete preset" };
const juce::String PresetFileOperations::deleteFactoryMessage { "You can't delete factory presets" };
const juce::String PresetFileOperations::deleteQuestion { "Delete current preset?" };
const juce::String PresetFileOperations::deleteFailedMessage { "The preset could not be deleted" };

namespace
{
// Built on each call because the second name comes from the model. A folder missing from this list
// is closed to saving, renaming and deleting.
const juce::StringArray bankFolderNames (const juce::PresetManagerModel& model)
{
    return { "Factory", model.collaboratorsFolderName, "QSR Community", "User" };
}

/** Renames `file` to `target` when both name the same file, as a change of
    letter case does on a file system that ignores case. Not in one move: a
    move first deletes a target that exists, which here is the file itself. */
bool renameToAnotherLetterCase (const juce::File& file, const juce::File& target)
{
    const auto temporary = file.getParentDirectory().getNonexistentChildFile (".vh-rename", ".tmp", false);
    if (! file.moveFileTo (temporary))
        return false;

    if (temporary.moveFileTo (target))
        return true;

    temporary.moveFileTo (file);
    return false;
}

juce::String overwriteNamedQuestion (const juce::File& target)
{
    return "Overwrite existing preset \"" + target.getFileNameWithoutExtension() + "\"?";
}
} // namespace

PresetFileOperations::PresetFileOperations (juce::PresetManagerModel& m, juce::PreseteableProcessor& p, platform::Services& s)
    : model (m),
      processor (p),
      services (s)
{}

//==============================================================================
juce::File PresetFileOperations::presetsFolder() const { return model.getPresetsFolder(); }

juce::String PresetFileOperations::filePattern() const { return "*." + model.presetExtension; }

juce::File PresetFileOperations::currentPresetFile() const
{
    return platform::fileFromAbsolutePath (model.currentPresetPath.get());
}

platform::FileChooserRequest PresetFileOperations::presetChooser (const juce::String& title, int flags) const
{
    platform::FileChooserRequest request;
    request.title = title;
    request.initialFileOrDirectory = presetsFolder();
    // A folder chooser gets no pattern, since "*." plus the extension describes files and not the
    // folders to be picked.
    if ((flags & juce::FileBrowserComponent::canSelectDirectories) == 0)
        request.filePatterns = filePattern();
    request.flags = flags;
    return request;
}

std::unique_ptr<juce::XmlElement> PresetFileOperations::presetXml() const { return processor.getPresetXml(); }

bool PresetFileOperations::isInBanks (const juce::File& file) const
{
    if (file == juce::File())
        return false;

    // The entry itself, in its resolved folder: a write (through a temporary
    // file renamed over it), a rename and a delete change the entry and never
    // the target of a link in its place. A link inside a bank may lead
    // anywhere, a link beside the banks may lead into one.
    for (const auto& bank : bankFolderNames (model))
        if (platform::isEntryInsideFolder (file, presetsFolder().getChildFile (bank)))
            return true;

    return false;
}

// Unlike isInBanks alone, this needs a file that exists and parses with the processor's root tag,
// so it suits files to be changed but not new targets.
bool PresetFileOperations::isLibraryPreset (const juce::String& path) const
{
    return model.isValidPresetFile (path) && isInBanks (platform::fileFromAbsolutePath (path));
}

juce::File PresetFileOperations::userBankFolder (const juce::String& bankName) const
{
    // Refused here because the model answers a name that is not plain with "User" itself, and the
    // preset would land in a folder the user did not name. An empty name passes on purpose and
    // gets that same "User" folder.
    if (bankName.isNotEmpty() && ! juce::PresetManagerModel::isPlainName (bankName))
        return {};

    return model.getUserBankFolder (bankName);
}

void PresetFileOperations::warnSaveFailed()
{
    services.showMessageBoxAsync (AlertIcon::warning, savePresetTitle, saveFailedMessage);
}

bool PresetFileOperations::askYesNo (const juce::String& title,
                                     const juce::String& message,
                                     AlertIcon icon,
                                     juce::LookAndFeel* dialogLook,
                                     bool returnKeyForYes)
{
    platform::AlertRequest request;
    request.title = title;
    request.message = message;
    request.icon = icon;
    request.lookAndFeel = dialogLook;
    request.buttons = { { "No", 0 },
                        { "Yes", 1, returnKeyForYes ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress() } };
    // Only the "Yes" button gives 1, so any other result counts as a refusal.
    return services.runAlert (request).result == 1;
}

bool PresetFileOperations::confirmOverwrite (juce::LookAndFeel* dialogLook)
{
    return askYesNo (newPresetTitle, overwriteExistingQuestion, AlertIcon::question, dialogLook, false);
}

platform::AlertComboBox PresetFileOperations::bankComboBox (juce::LookAndFeel* look) const
{
    platform::AlertComboBox box;
    box.name = bankComboName;
    box.label = bankLabel;
    box.items = model.getUserBanks();
    box.editableText = true;
    box.lookAndFeel = look;
    // With no bank to offer, the editable box starts with "Bank 1"; accepting it creates that
    // folder through userBankFolder.
    if (box.items.isEmpty())
        box.text = defaultBankName;
    return box;
}

//==============================================================================
bool PresetFileOperations::savePresetToFile (const juce::File& file, const BeforeSave& onBeforeSave)
{
    // A file outside the banks and a processor without XML both end as null here, so one warning
    // covers the two cases and nothing has been written yet.
    auto xml = isInBanks (file) ? presetXml() : nullptr;

    if (xml == nullptr)
    {
        warnSaveFailed();
        return false;
    }

    // A copy of a factory preset is a user preset.
    xml->removeAttribute ("type");

    // Runs after "type" is removed and before the write, so whatever the callback changes in the
    // XML ends up in the file.
    if (onBeforeSave)
        onBeforeSave (xml.get());

    if (! writeXmlFile (*xml, file))
    {
        warnSaveFailed();
        return false;
    }

    if (onLibraryChanged)
        onLibraryChanged();

    const auto path = file.getFullPathName();
    // Must be read before loadPreset, which makes `path` the current one. For a different path
    // loadPreset clears the modified mark itself; for the same path it skips the reload and leaves
    // the mark to the lines below.
    const auto wasCurrent = path == model.currentPresetPath.get();
    model.loadPreset (path, false);

    // Saved onto its own path: nothing is reloaded, but the file now holds the edits.
    if (wasCurrent)
        model.presetChanged = false;

    return true;
}

void PresetFileOperations::overwriteCurrentPreset (bool notifyBeforeOverwrite, const BeforeSave& onBeforeSave)
{
    // Only a preset of the library is written over, never whatever file a
    // project or a load happened to name, and never a factory preset.
    const auto mayOverwrite = [this] (const juce::String& path) {
        return isLibraryPreset (path) && ! model.isFactoryPreset (path);
    };

    // A file that may not be written over is refused before the question.
    if (currentPresetFile().existsAsFile() && ! mayOverwrite (model.currentPresetPath.get()))
    {
        warnSaveFailed();
        return;
    }

    const juce::WeakReference<PresetFileOperations> alive (this);
    if (! askYesNo (overwriteTitle, overwriteQuestion, AlertIcon::none, nullptr, true) || alive == nullptr)
        return;

    // Judged again: the question's modal loop may have loaded another preset
    // or changed the folders.
    const auto path = model.currentPresetPath.get();
    const auto file = currentPresetFile();

    if (! file.existsAsFile())
        return;

    auto xml = mayOverwrite (path) ? presetXml() : nullptr;

    if (xml == nullptr)
    {
        warnSaveFailed();
        return;
    }

    if (notifyBeforeOverwrite && onBeforeSave)
        onBeforeSave (xml.get());

    if (writeXmlFile (*xml, file))
        model.presetChanged = false;
    else
        warnSaveFailed();
}

void PresetFileOperations::saveAsNewPreset (const BeforeSave& onBeforeSave, DialogLooks looks)
{
    platform::AlertRequest request;
    request.title = newPresetTitle;
    request.lookAndFeel = looks.dialog;
    request.comboBoxes = { bankComboBox (looks.comboBox) };
    request.textEditors = { { presetNameEditorName, presetLabel, defaultPresetName } };
    request.buttons = { { "Cancel", 0 }, { "Save", 1, juce::KeyPress (juce::KeyPress::returnKey) } };

    const juce::WeakReference<PresetFileOperations> alive (this);
    const auto answer = services.runAlert (request);
    if (answer.result != 1 || alive == nullptr)
        return;

    const auto name = answer.text (presetNameEditorName);
    if (name.isEmpty())
        return;

    const auto folder = juce::PresetManagerModel::isPlainName (name) ? userBankFolder (answer.text (bankComboName))
                                                                     : juce::File();
    if (folder == juce::File())
    {
        warnSaveFailed();
        return;
    }

    saveAskingBeforeReplacing (folder.getChildFile (name + "." + model.presetExtension), onBeforeSave, looks.dialog);
}

void PresetFileOperations::exportCurrentPreset (const BeforeSave& onBeforeSave, juce::LookAndFeel* dialogLook)
{
    const auto request = presetChooser (exportTitle,
                                        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                            | juce::FileBrowserComponent::warnAboutOverwriting);

    const juce::WeakReference<PresetFileOperations> alive (this);
    const auto chosen = services.chooseFiles (request);
    const auto file = chosen.isEmpty() ? juce::File() : chosen.getFirst();

    if (alive == nullptr || file.getFileNameWithoutExtension().isEmpty())
        return;

    saveAskingBeforeReplacing (file, onBeforeSave, dialogLook);
}

void PresetFileOperations::saveAskingBeforeReplacing (const juce::File& file,
                                                      const BeforeSave& onBeforeSave,
                                                      juce::LookAndFeel* dialogLook)
{
    // A target outside the banks is refused before any question about it.
    if (! isInBanks (file))
    {
        warnSaveFailed();
        return;
    }

    const juce::WeakReference<PresetFileOperations> alive (this);
    if (file.existsAsFile() && (! confirmOverwrite (dialogLook) || alive == nullptr))
        return;

    // Judges the target again: the question's modal loop may have changed the folders.
    savePresetToFile (file, onBeforeSave);
}

//==============================================================================
void PresetFileOperations::chooseAndImportPresets (const ImportFile& onImportPreset)
{
    const auto request = presetChooser (importTitle,
                                        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                                            | juce::FileBrowserComponent::canSelectMultipleItems);

    const juce::WeakReference<PresetFileOperations> alive (this);
    const auto chosen = services.chooseFiles (request);
    if (alive != nullptr && ! chosen.isEmpty())
        importPresets (chosen, onImportPreset);
}

bool PresetFileOperations::copyPresetFile (const juce::File& source, const juce::File& target) const
{
    // Not juce::File::copyFileTo: it deletes the target first and reports a
    // copy whose buffered bytes never reached the disk as done. The bytes
    // written are the bytes judged: the file may have changed since it was
    // first judged, while a question was open.
    juce::MemoryBlock bytes;
    if (! vh::presets::readDocumentBytes (source, bytes) || ! model.isPresetDocument (bytes))
        return false;

    return vh::presets::writeFileVerified (target, bytes.getData(), bytes.getSize());
}

int PresetFileOperations::importPresets (const juce::Array<juce::File>& files, const ImportFile& onImportPreset)
{
    platform::AlertRequest request;
    request.title = importTitle;
    request.comboBoxes = { bankComboBox (nullptr) };
    request.buttons = { { "Cancel", 0 }, { "Import", 1 } };

    const juce::WeakReference<PresetFileOperations> alive (this);
    const auto answer = services.runAlert (request);
    if (answer.result != 1 || alive == nullptr)
        return -1;

    const auto folder = userBankFolder (answer.text (bankComboName));
    auto imported = 0;

    for (const auto& file : files)
    {
        if (folder == juce::File() || ! model.isValidPresetFile (file.getFullPathName()))
            continue;

        if (onImportPreset)
        {
            onImportPreset (file, folder);
            ++imported;
            continue;
        }

        // Taken literally: a file named "~x" is a preset like any other.
        const auto target = platform::childNamed (folder, file.getFileName());

        if (target == file || target.isDirectory() || ! isInBanks (target))
            continue;

        // Two files of one name (from different folders, or one already in
        // the bank) never silently replace one another.
        if (target.exists())
        {
            const auto replace = askYesNo (importTitle, overwriteNamedQuestion (target), AlertIcon::question, nullptr, false);
            if (alive == nullptr)
                return imported;

            // The question's modal loop may have changed the folders.
            if (! replace || ! isInBanks (target))
                continue;
        }

        if (copyPresetFile (file, target))
            ++imported;
    }

    if (onLibraryChanged)
        onLibraryChanged();

    services.showMessageBoxAsync (AlertIcon::info, importTitle, juce::String (imported) + importedSuffix);
    return imported;
}

// Forced, so the default preset is read again even when it is already current, which drops unsaved
// edits.
void PresetFileOperations::resetToDefault() { model.loadPreset (model.getDefaultPresetFile().getFullPathName(), true); }

void PresetFileOperations::revealPresetsFolder() { services.revealToUser (presetsFolder()); }

bool PresetFileOperations::renameCurrentPreset (const juce::String& newName, juce::LookAndFeel* dialogLook)
{
    const auto path = model.currentPresetPath.get();
    const auto file = currentPresetFile();

    if (file.getFileNameWithoutExtension().isEmpty() || ! juce::PresetManagerModel::isPlainName (newName))
        return false;

    // Escape or a loss of focus hands over the unchanged name: nothing
    // changes, not even the letter case of the extension.
    if (newName == file.getFileNameWithoutExtension())
        return false;

    const auto target = file.getSiblingFile (newName + "." + model.presetExtension);

    // Both entries are judged, before the question and again after it: its
    // modal loop may have changed the folders.
    const auto mayRename = [&] { return isLibraryPreset (path) && ! target.isDirectory() && isInBanks (target); };
    if (! mayRename())
        return false;

    // A name that changes only letter case names this very preset where the
    // file system ignores case: it is renamed, and no other preset is at stake.
    const auto sameFile = platform::isSameFile (file, target);

    const juce::WeakReference<PresetFileOperations> alive (this);
    if (target.exists() && ! sameFile && (! confirmOverwrite (dialogLook) || alive == nullptr))
        return false;

    if (! mayRename())
        return false;

    if (! (sameFile ? renameToAnotherLetterCase (file, target) : file.moveFileTo (target)))
        return false;

    // The parameters stay as they are: the renamed file becomes the current
    // preset by its path only, and the modified mark keeps its state.
    const auto wasChanged = model.presetChanged.load();
    const auto targetPath = target.getFullPathName();
    processor.loadPreset (targetPath, true);
    model.currentPresetPath.set (targetPath);
    model.listeners.call ([&targetPath] (juce::PresetManagerModel::Listener& l) { l.presetLoaded (targetPath); });
    model.presetChanged = wasChanged;
    return true;
}

//==============================================================================
void PresetFileOperations::loadPresetFromChooser()
{
    const auto request = presetChooser (loadTitle,
                                        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    const juce::WeakReference<PresetFileOperations> alive (this);
    const auto chosen = services.chooseFiles (request);
    if (alive == nullptr)
        return;

    model.loadPreset ((chosen.isEmpty() ? juce::File() : chosen.getFirst()).getFullPathName(), false);
}

void PresetFileOperations::deleteCurrentPreset (juce::LookAndFeel* dialogLook)
{
    const auto path = model.currentPresetPath.get();

    if (model.isFactoryPreset (path))
    {
        services.showMessageBoxAsync (AlertIcon::info, deleteTitle, deleteFactoryMessage);
        return;
    }

    // Only a preset of the library is deleted, never a file a project named:
    // judged before the question, and again after it, whose modal loop may
    // have changed the folders. The preset deleted is the one asked about.
    const auto mayDelete = [this, &path] { return ! model.isFactoryPreset (path) && isLibraryPreset (path); };
    if (! mayDelete())
        return;

    const juce::WeakReference<PresetFileOperations> alive (this);
    if (! askYesNo (deleteTitle, deleteQuestion, AlertIcon::question, dialogLook, false) || alive == nullptr || ! mayDelete())
        return;

    const auto file = platform::fileFromAbsolutePath (path);

    if (! file.deleteFile() || file.exists())
    {
        services.showMessageBoxAsync (AlertIcon::warning, deleteTitle, deleteFailedMessage);
        return;
    }

    // A preset that a live scene or a mapping loaded while the question was
    // open stays current, with its values.
    if (model.currentPresetPath.get() == path)
        model.loadPreset (model.getDefaultPresetFile().getFullPathName(), false);
}

void PresetFileOperations::importPresetsFromFolder (const std::function<void (const juce::Array<juce::File>&)>& importFiles)
{
    const auto request = presetChooser (importTitle,
                                        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);

    const juce::WeakReference<PresetFileOperations> alive (this);
    const auto chosen = services.chooseFiles (request);
    const auto folder = chosen.isEmpty() ? juce::File() : chosen.getFirst();

    if (alive == nullptr || folder == juce::File() || ! folder.exists())
        return;

    // Links are not followed (a link to its own folder would hand over the
    // same presets again and again) and only regular files are taken.
    auto files = platform::findChildFilesWithoutLinks (folder, juce::File::findFiles, true, filePattern());
    if (files.isEmpty())
        return;

    files.sort();
    if (importFiles)
        importFiles (files);
}
} // namespace vh::presets
