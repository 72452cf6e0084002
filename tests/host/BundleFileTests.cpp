// Which file the host hands JUCE for a bundle: on Windows the module inside
// the .vst3 folder, on Linux and macOS the folder. Both layouts are laid out
// in a scratch folder, so both are checked on any platform.
#include "fixtures/ScratchFolder.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

namespace
{
using vh::host::BundleLayout;

struct BundleCase
{
    const char* what;
    const char* given; // below the scratch folder
    BundleLayout layout;
    const char* expected;
};

void PrintTo (const BundleCase& c, std::ostream* os) { *os << c.what; }

class BundleFile : public ::testing::TestWithParam<BundleCase>
{
protected:
    void SetUp() override
    {
        // A Windows bundle, a Linux one (no Windows module), a renamed
        // Windows bundle and a single-file module.
        for (const auto* path : { "Varnhold.vst3/Contents/x86_64-win/Varnhold.vst3",
                                  "Linux.vst3/Contents/x86_64-linux/Linux.so",
                                  "Renamed.vst3/Contents/x86_64-win/Varnhold.vst3",
                                  "Single.vst3" })
            ASSERT_TRUE (scratch.file (path).create().wasOk()) << path;

        // A folder where the module should be is no module.
        ASSERT_TRUE (scratch.file ("Hollow.vst3/Contents/x86_64-win/Hollow.vst3").createDirectory().wasOk());
    }

    vh::fixtures::ScratchFolder scratch { "varnhold-bundle-file" };
};

TEST_P (BundleFile, MapsTheGivenPathToThePluginFile)
{
    const auto& c = GetParam();
    EXPECT_EQ (vh::host::pluginFileForBundle (scratch.file (c.given), c.layout).getFullPathName(),
               scratch.file (c.expected).getFullPathName());
}

constexpr auto windows = BundleLayout::moduleInsideFolder;
constexpr auto linuxOrMac = BundleLayout::folderIsModule;

INSTANTIATE_TEST_SUITE_P (
    Layouts,
    BundleFile,
    ::testing::Values (
        BundleCase { "WindowsFolder", "Varnhold.vst3", windows, "Varnhold.vst3/Contents/x86_64-win/Varnhold.vst3" },
        BundleCase { "WindowsModuleGivenDirectly",
                     "Varnhold.vst3/Contents/x86_64-win/Varnhold.vst3",
                     windows,
                     "Varnhold.vst3/Contents/x86_64-win/Varnhold.vst3" },
        BundleCase { "WindowsSingleFileModule", "Single.vst3", windows, "Single.vst3" },
        BundleCase { "WindowsRenamedFolderKeepsTheFolder", "Renamed.vst3", windows, "Renamed.vst3" },
        BundleCase { "WindowsFolderWithoutItsModule", "Linux.vst3", windows, "Linux.vst3" },
        BundleCase { "WindowsModulePathIsAFolder", "Hollow.vst3", windows, "Hollow.vst3" },
        BundleCase { "WindowsMissingPath", "Missing.vst3", windows, "Missing.vst3" },
        BundleCase { "LinuxOrMacFolder", "Linux.vst3", linuxOrMac, "Linux.vst3" },
        BundleCase { "LinuxOrMacKeepsAWindowsFolder", "Varnhold.vst3", linuxOrMac, "Varnhold.vst3" }),
    [] (const auto& info) { return std::string (info.param.what); });
} // namespace
