#include "presets/PresetManagerModel.h"

#include "platform/AbsolutePath.h"
#include "platform/ResolvedPath.h"
#include "presets/XmlTreeFile.h"

namespace juce
{
// Returns a copy, so the lock is released before the caller uses the path.
juce::String PresetManagerModel::GuardedPath::get() const
{
    const juce::ScopedLock sl (lock);
    return path;
}

void PresetManagerModel::GuardedPath::set (const juce::String& newPath)
{
    const juce::ScopedLock sl (lock);
    path = newPath;
}

PresetManagerModel::PresetManagerModel (PreseteableProcessor* processor,
                                        const vh::platform::ProductIdentity& productIdentity,
                                        vh::platform::FolderLayout folderLayout)
    : productName (productIdentity.product),
      companyName (productIdentity.maker),
      presetProcessor (processor),
      folders (std::move (folderLayout)),
      identity (productIdentity)
{}

juce::File PresetManagerModel::getPresetsFolder() const { return vh::platform::presetsFolder (folders, identity); }

juce::File PresetManagerModel::getDefaultPresetFile() const
{
    return getPresetsFolder().getChildFile (defaultPresetName + "." + presetExtension);
}

juce::File PresetManagerModel::existingPresetFile (const juce::String& path) const
{
    const auto file = vh::platform::fileFromAbsolutePath (path);

    // Only a regular file: a FIFO or a device would block the read.
    if (file.getFullPathName().isEmpty() || ! vh::platform::isRegularFile (file))
        return {};

    return file.hasFileExtension (presetExtension) ? file : juce::File();
}

bool PresetManagerModel::isValidPresetFile (const juce::String& path) const
{
    const auto file = existingPresetFile (path);
    if (file == juce::File())
        return false;

    juce::MemoryBlock bytes;
    return vh::presets::readDocumentBytes (file, bytes) && isPresetDocument (bytes);
}

bool PresetManagerModel::isPresetDocument (const juce::MemoryBlock& bytes) const
{
    const auto xml = vh::presets::parseXmlBytes (bytes);
    return xml != nullptr && presetProcessor != nullptr && xml->getTagName() == presetProcessor->getPresetTag();
}

bool PresetManagerModel::isFactoryPreset (const juce::String& path) const
{
    const auto file = existingPresetFile (path);
    if (file == juce::File())
        return false;

    const auto xml = vh::presets::parseXmlFile (file);
    // Looks at the first attribute whatever its name, so the mark counts only in that place:
    // type="factory" written after another attribute does not make a factory preset.
    return xml != nullptr && xml->getNumAttributes() > 0 && xml->getAttributeValue (0) == "factory";
}

juce::StringArray PresetManagerModel::getUserBanks() const
{
    juce::StringArray banks;

    // A link is no bank: what is saved through it would land outside the banks.
    for (const auto& folder :
         vh::platform::findChildFilesWithoutLinks (getPresetsFolder().getChildFile ("User"), juce::File::findDirectories, false))
        banks.add (folder.getFileName());

    return banks;
}

bool PresetManagerModel::isPlainName (const juce::String& name)
{
    // ":" too: "C:x" is an absolute path on Windows; and JUCE reads a child
    // name that starts with "~" as a home folder elsewhere.
#if JUCE_WINDOWS
    const auto homeLike = false;
#else
    const auto homeLike = name.startsWithChar ('~');
#endif
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsAnyOf ("/\\:") && ! homeLike;
}

juce::File PresetManagerModel::getUserBankFolder (const juce::String& bankName) const
{
    const auto userFolder = getPresetsFolder().getChildFile ("User");

    // A bank is one folder inside "User"; a name with separators or ".." must
    // not reach anywhere else.
    const auto folder = isPlainName (bankName) ? userFolder.getChildFile (bankName) : userFolder;

    // Asking for a bank creates it, so callers check their other input first.
    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

void PresetManagerModel::loadPreset (const juce::String& path, bool force)
{
    if (! isValidPresetFile (path))
        return;

    // Runs for each valid path, even when the preset is already current and nothing is reloaded
    // below.
    if (onPresetLoad)
        onPresetLoad (path);

    if (path != currentPresetPath.get() || force)
    {
        presetProcessor->loadPreset (path, false);
        // Listeners are called while currentPresetPath still holds the previous preset; they get
        // the new path as their argument.
        listeners.call ([&path] (Listener& l) { l.presetLoaded (path); });
        currentPresetPath.set (path);
        // Cleared last, so changes flagged while the preset was being applied do not leave it
        // marked as modified.
        presetChanged = false;
    }
}

void PresetManagerModel::addListener (Listener* listener) { listeners.add (listener); }
void PresetManagerModel::removeListener (Listener* listener) { listeners.remove (listener); }
} // namespace juce
