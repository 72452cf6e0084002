// Where the plug-in reads and writes, as literal paths below a fixed root, not
// as whatever the helpers compute: the folders' order (maker above product),
// the file names, and the roots of the real system.
#include "editor/QSREditorSettings.h"
#include "platform/FolderLayout.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>

namespace
{
using vh::platform::FolderLayout;
using vh::platform::ProductIdentity;

// One row of the table: how to ask a processor for a place, and the path it must answer. The
// expected path is spelled out, so an error in the path helpers cannot appear on both sides of the
// comparison.
struct PathCase
{
    const char* name;
    std::function<juce::File (VarnholdAudioProcessor&)> place;
    const char* expected; // below the test root
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo (const PathCase& c, std::ostream* os) { *os << c.name; }

class ProcessorFolders : public ::testing::TestWithParam<PathCase>
{
protected:
    vh::test::TempFolder temp;
    // Built from the temporary folders, so it must be declared after them; it is also destroyed
    // before them.
    VarnholdAudioProcessor processor { temp.folders() };
};

TEST_P (ProcessorFolders, AreTheFixedPathsBelowTheRoot)
{
#if JUCE_LINUX
    // Compares full path names as text, so the folders and files need not exist.
    EXPECT_EQ (GetParam().place (processor).getFullPathName(), temp.file (GetParam().expected).getFullPathName());
#else
    GTEST_SKIP() << "The table holds the Linux layout";
#endif
}

// The expected paths start with "common", "user" or "applications", the three roots of the test
// layout, so each row also fixes which root a place belongs to. An empty sample name asks for the
// sample folder itself. The last lambda makes the case name part of the test name, so names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ProcessorFolders,
    ::testing::Values (PathCase { "Samples",
                                  [] (VarnholdAudioProcessor& p) { return p.engine.getSampleFile ({}); },
                                  "common/Ostrelan/Varnhold/samples" },
                       PathCase { "PresetsFolder",
                                  [] (VarnholdAudioProcessor& p) { return p.presetManager->getPresetsFolder(); },
                                  "common/Ostrelan/Varnhold/Presets" },
                       PathCase { "DefaultPreset",
                                  [] (VarnholdAudioProcessor& p) { return p.presetManager->getDefaultPresetFile(); },
                                  "common/Ostrelan/Varnhold/Presets/Default.qsrpreset" },
                       PathCase { "DefaultMidiMappings",
                                  [] (VarnholdAudioProcessor& p) { return p.midiMappingsModel->getDefaultFile(); },
                                  "user/Ostrelan/Varnhold/MIDI/Default.qsrmidi" },
                       PathCase { "DefaultLiveSet",
                                  [] (VarnholdAudioProcessor& p) { return p.liveModel->getDefaultFile(); },
                                  "user/Ostrelan/Varnhold/Live/Default.qsrliveset" },
                       PathCase { "EditorSettings",
                                  [] (VarnholdAudioProcessor& p) {
                                      return QSREditorSettings::fileIn (
                                          vh::platform::userDataFolder (p.folders, ProductIdentity::thisPlugin()));
                                  },
                                  "user/Ostrelan/Varnhold/plugin.settings" },
                       PathCase { "Manual",
                                  [] (VarnholdAudioProcessor& p) {
                                      return vh::platform::manualFolder (p.folders, ProductIdentity::thisPlugin());
                                  },
                                  "applications/Ostrelan/Varnhold" }),
    [] (const auto& info) { return std::string (info.param.name); });

// Saves through the model and parses the file afresh, so the attribute is checked as written on
// disk.
TEST (LiveSetFile, CarriesTheProductName)
{
    vh::test::TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
    const auto file = temp.file ("set.qsrliveset");
    ASSERT_TRUE (processor.liveModel->saveToFile (file));

    const auto xml = juce::parseXML (file);
    // parseXML() answers null for a file it cannot parse, so this has to hold before the attribute
    // is read.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("product"), "Varnhold");
}

TEST (SystemFolders, AreTheMachinesRoots)
{
#if JUCE_LINUX
    const auto system = FolderLayout::system();
    EXPECT_EQ (system.commonAppData.getFullPathName(), "/opt");
    EXPECT_EQ (system.globalApplications.getFullPathName(), "/usr");

    const auto* xdgConfig = std::getenv ("XDG_CONFIG_HOME");
    // An unset and an empty variable both mean the default. With XDG_CONFIG_HOME=/tmp/cfg the
    // expected root is /tmp/cfg; otherwise juce::File expands "~" to the user's home folder.
    const auto expectedUser = xdgConfig != nullptr && *xdgConfig != 0 ? juce::File (xdgConfig) : juce::File ("~/.config");
    EXPECT_EQ (system.userAppData, expectedUser);
#else
    GTEST_SKIP() << "The expectations hold the Linux roots";
#endif
}

// The one seam between a test build and its samples: only the system layout
// of a build configured with a test sample folder reads elsewhere.
TEST (SampleFolderSeam, OnlyTheTestBuildsSystemLayoutReadsTheFixtureFolder)
{
    vh::test::TempFolder temp;
    // A layout made for a test root has no override, whichever way the build is configured; an
    // empty File stands for none.
    EXPECT_EQ (FolderLayout::under (temp.path()).samplesOverride, juce::File());

#ifdef VARNHOLD_TEST_SAMPLE_FOLDER
    const juce::File expected (VARNHOLD_TEST_SAMPLE_FOLDER);
#else
    const juce::File expected;
#endif
    // Compares with the folder the build was configured with, or with an empty File when it has
    // none, so a build without the setting must not redirect its samples.
    EXPECT_EQ (FolderLayout::system().samplesOverride, expected);
}

TEST (SampleFolderSeam, AnOverrideReplacesTheInstalledFolder)
{
    vh::test::TempFolder temp;
    auto layout = FolderLayout::under (temp.path());
    // Set by hand, so this test works the same with and without a configured sample folder.
    layout.samplesOverride = temp.file ("fixtures");

    // The override is taken as it is, with no maker or product folder added below it. The presets
    // check after it shows that other folders stay where they were.
    EXPECT_EQ (vh::platform::sampleFolder (layout, ProductIdentity::thisPlugin()), temp.file ("fixtures"));
    EXPECT_EQ (vh::platform::presetsFolder (layout, ProductIdentity::thisPlugin()),
               temp.file ("common/Ostrelan/Varnhold/Presets"));
}
} // namespace
