// Where the processor's models keep their files, as literal paths under a
// test root: maker above product, the fixed file names, and the three roots
// of the real system on Linux.
#include "editor/QSREditorSettings.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// A processor working in a temporary root of its own. The root is declared first because the
// processor's initialiser needs its folders, and it is destroyed last for the same reason. under()
// strips the root from a path, so the rows can state fixed text.
struct Layout
{
    vh::test::TempFolder root;
    VarnholdAudioProcessor processor { root.folders() };

    juce::String under (const juce::File& file) const { return file.getRelativePathFrom (root.path()); }
};

struct LayoutCase
{
    const char* name;
    // Runs on a fresh Layout for each row. Most rows return a path below the root; the last two
    // return the opening tag of a file they have just saved.
    std::function<juce::String (Layout&)> actual;
    const char* expected; // relative to the test root, "/" between folders
};

void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

class FileLayout : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P (FileLayout, IsTheFixedPath)
{
    Layout layout;
    EXPECT_EQ (GetParam().actual (layout),
               juce::String (GetParam().expected).replaceCharacter ('/', juce::File::getSeparatorChar()));
}

// Derives the folder as the parent of the MIDI folder: "user/Ostrelan/Varnhold/MIDI" gives
// "user/Ostrelan/Varnhold". The result is relative, so the Settings row joins it to the root again
// before asking for the file.
juce::String userDataFolderOf (Layout& l)
{
    return l.under (l.processor.midiMappingsModel->getMidiMappingsFolder().getParentDirectory());
}

// The expected paths are spelled out instead of being built from the product's constants, so a
// changed maker, product or folder name shows up as a failing row.
INSTANTIATE_TEST_SUITE_P (
    Table,
    FileLayout,
    ::testing::Values (
        LayoutCase { "PresetsFolder",
                     [] (Layout& l) { return l.under (l.processor.presetManager->getPresetsFolder()); },
                     "common/Ostrelan/Varnhold/Presets" },
        LayoutCase { "DefaultPreset",
                     [] (Layout& l) { return l.under (l.processor.presetManager->getDefaultPresetFile()); },
                     "common/Ostrelan/Varnhold/Presets/Default.qsrpreset" },
        LayoutCase { "CurrentPresetAtStart",
                     [] (Layout& l) { return l.under (juce::File (l.processor.presetManager->currentPresetPath.get())); },
                     "common/Ostrelan/Varnhold/Presets/Default.qsrpreset" },
        LayoutCase { "UserBank",
                     [] (Layout& l) { return l.under (l.processor.presetManager->getUserBankFolder ("Bank 1")); },
                     "common/Ostrelan/Varnhold/Presets/User/Bank 1" },
        LayoutCase {
            "Settings",
            [] (Layout& l) { return l.under (QSREditorSettings::fileIn (l.root.path().getChildFile (userDataFolderOf (l)))); },
            "user/Ostrelan/Varnhold/plugin.settings" },
        LayoutCase { "DefaultMidiMappings",
                     [] (Layout& l) { return l.under (l.processor.midiMappingsModel->getDefaultFile()); },
                     "user/Ostrelan/Varnhold/MIDI/Default.qsrmidi" },
        LayoutCase { "DefaultLiveSet",
                     [] (Layout& l) { return l.under (l.processor.liveModel->getDefaultFile()); },
                     "user/Ostrelan/Varnhold/Live/Default.qsrliveset" },
        LayoutCase { "Samples",
                     [] (Layout& l) { return l.under (l.processor.engine.getSampleFile ("a/b.wav")); },
                     "common/Ostrelan/Varnhold/samples/a/b.wav" },
        LayoutCase { "LiveSetFileNamesTheProduct",
                     [] (Layout& l) {
                         // Saved inside the test root, so it disappears from no real user folder
                         // and touches none.
                         const auto file = l.root.file ("set.qsrliveset");
                         l.processor.liveModel->saveToFile (file);
                         // Cuts from "<live" up to and including the first ">", which leaves the
                         // opening tag alone. The content of the set doesn't matter, but a further
                         // attribute would fail the row.
                         return file.loadFileAsString()
                             .fromFirstOccurrenceOf ("<live", true, false)
                             .upToFirstOccurrenceOf (">", true, false);
                     },
                     "<live product=\"Varnhold\">" },
        LayoutCase { "MidiMappingFileNamesTheProduct",
                     [] (Layout& l) {
                         const auto file = l.root.file ("m.qsrmidi");
                         l.processor.midiMappingsModel->saveToFile (file);
                         // The same cut for the mappings, so the row checks the tag and its
                         // product name whatever mappings are saved inside.
                         return file.loadFileAsString()
                             .fromFirstOccurrenceOf ("<midi", true, false)
                             .upToFirstOccurrenceOf (">", true, false);
                     },
                     "<midi product=\"Varnhold\">" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SystemFolders, AreTheLinuxRoots)
{
    const auto* configHome = std::getenv ("XDG_CONFIG_HOME");
    // An unset and an empty variable both fall back to ~/.config, where juce::File replaces the ~
    // with the home folder. The null test must come first, because the second test reads through
    // the pointer.
    const auto userRoot = configHome != nullptr && *configHome != 0 ? juce::File (configHome) : juce::File ("~/.config");

    // Unlike the rows above, this takes the real system folders; the test only compares their
    // paths and writes nothing there.
    const auto system = vh::platform::FolderLayout::system();
    EXPECT_EQ (system.commonAppData, juce::File ("/opt"));
    EXPECT_EQ (system.userAppData, userRoot);
    EXPECT_EQ (system.globalApplications, juce::File ("/usr"));
}
} // namespace
