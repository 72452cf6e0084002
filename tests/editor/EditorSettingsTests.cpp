// The per-user settings file "plugin.settings".
#include "editor/QSREditorSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Reads the file raw, so the exact line ends and the XML header count in a comparison. A file that
// cannot be read leaves the block empty and gives an empty string.
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString().toStdString();
}

// Changes the tree in memory; the file stays as it is until `save()`. The `gui` child is created
// on first use, and the null undo manager means the change is not recorded for undo.
void setSize (QSREditorSettings& settings, int id)
{
    settings.settingsTree.getOrCreateChildWithName (settings.guiKey, nullptr).setProperty (settings.sizeKey, id, nullptr);
}

class EditorSettings : public ::testing::Test
{
protected:
    vh::test::TempFolder temp;
    // Must stay declared after `temp`, whose folder its initialiser uses. The parent folders are
    // not made here, which is why a test that writes the file directly has to create them first.
    juce::File file = QSREditorSettings::fileIn (temp.file ("user/Ostrelan/Varnhold"));
};

TEST_F (EditorSettings, SavedSizeIsWrittenInJucesTextFormatAndReadBack)
{
    {
        QSREditorSettings settings (file);
        EXPECT_EQ (settings.settingsTree.getType().toString(), "settings");
        EXPECT_EQ (settings.settingsTree.getNumChildren(), 0);
        setSize (settings, 3);
        settings.save(); // creates the missing folders
    }

    EXPECT_EQ (bytesOf (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<settings>\r\n  <gui size=\"3\"/>\r\n</settings>\r\n");

    const QSREditorSettings reread (file);
    // After the round trip through XML the property is the text "3", so the cast parses it back
    // into a number.
    EXPECT_EQ ((int) reread.settingsTree.getChildWithName ("gui")["size"], 3);
}

struct ReadCase
{
    const char* name;
    // Puts the case's file, folder or nothing at the path; it has to run before the settings
    // object is constructed, since that is when the file is read.
    std::function<void (const juce::File&)> make;
    const char* expectedType;
    int expectedChildren;
};

void PrintTo (const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsFiles : public EditorSettings, public ::testing::WithParamInterface<ReadCase>
{};

TEST_P (SettingsFiles, AreReadAsTheyStandOrLeaveTheEmptyTree)
{
    GetParam().make (file);
    const QSREditorSettings settings (file);
    EXPECT_EQ (settings.settingsTree.getType().toString(), GetParam().expectedType);
    EXPECT_EQ (settings.settingsTree.getNumChildren(), GetParam().expectedChildren);
}

// Captures the text by value, because the returned function runs long after the argument is gone.
auto writing (std::string text)
{
    return [text] (const juce::File& f) {
        f.getParentDirectory().createDirectory();
        f.replaceWithData (text.data(), text.size());
    };
}

// Unreadable input falls back to an empty `settings` tree, while well-formed XML is taken whatever
// its root is called: `prefs` stays `prefs` with its one child. Loose text has no place in a
// ValueTree, so "hello" is dropped and one child remains.
INSTANTIATE_TEST_SUITE_P (
    Table,
    SettingsFiles,
    ::testing::Values (ReadCase { "NoFile", [] (const juce::File&) {}, "settings", 0 },
                       ReadCase { "FolderOfThatName", [] (const juce::File& f) { f.createDirectory(); }, "settings", 0 },
                       ReadCase { "EmptyFile", writing (""), "settings", 0 },
                       ReadCase { "NotXml", writing ("size=3"), "settings", 0 },
                       ReadCase { "Truncated", writing ("<settings><gui si"), "settings", 0 },
                       ReadCase { "AnotherRootIsKeptUnderItsOwnType", writing ("<prefs><gui size=\"2\"/></prefs>"), "prefs", 1 },
                       ReadCase { "TextInsideIsSkipped", writing ("<settings>hello<gui size=\"2\"/></settings>"), "settings", 1 },
                       ReadCase { "DeeplyNested", writing (std::string (100000, '<')), "settings", 0 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EditorSettings, AFailedSaveKeepsTheOldFile)
{
    writing ("<settings><gui size=\"2\"/></settings>") (file);
    const auto before = bytesOf (file);

    QSREditorSettings settings (file);
    setSize (settings, 4);
    // Points the save at a path whose parent is about to become a plain file, so no folder can be
    // made there. The tree was already loaded from the first file and now holds size 4, yet that
    // file must keep size 2.
    settings.settingsFile = temp.file ("a-file-not-a-folder/plugin.settings");
    writing ("x") (temp.file ("a-file-not-a-folder"));
    settings.save(); // the folder cannot be made: ignored

    EXPECT_EQ (bytesOf (file), before);
    EXPECT_FALSE (settings.settingsFile.existsAsFile());
}
} // namespace
