#include "editor/QSREditorSettings.h"

#include "presets/XmlTreeFile.h"

QSREditorSettings::QSREditorSettings (const juce::File& file)
    : settingsTree ("settings"),
      settingsFile (file),
      guiKey ("gui"),
      sizeKey ("size")
{
    // No file, a folder of that name or text that is not XML: the empty tree stays.
    if (! settingsFile.existsAsFile())
        return;

    if (const auto xml = vh::presets::parseXmlFile (settingsFile))
        settingsTree = vh::presets::treeFromXml (*xml);
}

void QSREditorSettings::save() const { vh::presets::writeTreeFile (settingsTree, settingsFile); }

juce::File QSREditorSettings::fileIn (const juce::File& userDataFolder)
{
    return userDataFolder.getChildFile ("plugin.settings");
}
