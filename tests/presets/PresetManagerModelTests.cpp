// The preset model: folders, banks, the validity and factory tests, and loading.
#include "presets/PresetManagerModel.h"
#include "tests/presets/FileFixtures.h"
#include "tests/support/ReturnsWithin.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// Records what reaches the processor instead of loading anything, so a test can check whether
// loadPreset got past the model's checks, how often, and with which flag.
struct FakeProcessor : juce::PreseteableProcessor
{
    void loadPreset (juce::String path, bool pathOnly) override { loads.push_back ({ path, pathOnly }); }
    std::unique_ptr<juce::XmlElement> getPresetXml() override { return {}; }
    // The root tag that the model compares files with: "<varnhold/>" is accepted in the validity
    // table, while "<Varnhold/>" and "<live/>" are not.
    juce::String getPresetTag() override { return "varnhold"; }

    std::vector<std::pair<juce::String, bool>> loads;
};

// Notes the model's current path from inside the callback, because after loadPreset returns the
// old path is gone and the order of the two steps could no longer be seen.
struct RecordingListener : juce::PresetManagerModel::Listener
{
    explicit RecordingListener (juce::PresetManagerModel& m)
        : model (m)
    {}
    void presetLoaded (juce::String path) override { calls.push_back ({ path, model.currentPresetPath.get() }); }

    juce::PresetManagerModel& model;
    std::vector<std::pair<juce::String, juce::String>> calls; // path, current path at the time
};

class PresetModel : public ::testing::Test
{
protected:
    PresetModel() { model.addListener (&listener); }
    // The destructor's body runs while the members still exist, so the listener is taken off
    // before it and the model are destroyed.
    ~PresetModel() override { model.removeListener (&listener); }

    // Writes below the temporary folder, not the presets folder: the validity and loading tests
    // need a file at an absolute path, wherever it lies.
    juce::File write (const juce::String& relativePath, const std::string& text)
    {
        const auto file = temp.file (relativePath);
        vh::test::writeBytes (file, text);
        return file;
    }

    // The order of these members matters. The model takes the address of the processor and the
    // folders of the temporary folder, and the listener refers to the model; members are built
    // from top to bottom and destroyed in reverse.
    vh::test::TempFolder temp;
    FakeProcessor processor;
    juce::PresetManagerModel model { &processor, vh::platform::ProductIdentity::thisPlugin(), temp.folders() };
    RecordingListener listener { model };
};

TEST_F (PresetModel, StartsWithTheNamesAndNoCurrentPreset)
{
    EXPECT_EQ (model.productName, "Varnhold");
    EXPECT_EQ (model.companyName, "Ostrelan");
    EXPECT_EQ (model.defaultPresetName, "Default");
    EXPECT_EQ (model.presetExtension, "qsrpreset");
    EXPECT_EQ (model.collaboratorsFolderName, "QSR Collaborators");
    EXPECT_EQ (model.currentPresetPath.get(), "");
    EXPECT_FALSE (model.presetChanged);
    EXPECT_FALSE (model.onPresetLoad);
}

TEST_F (PresetModel, PresetsFolderAndDefaultPresetComeFromTheFolderLayout)
{
    const auto folder = vh::platform::presetsFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin());
    EXPECT_EQ (model.getPresetsFolder(), folder);
    EXPECT_EQ (model.getDefaultPresetFile(), folder.getChildFile ("Default.qsrpreset"));
    // Both getters above have run by now, so this shows that asking for the paths creates nothing
    // on disk.
    EXPECT_FALSE (folder.exists());
}

//==============================================================================
struct ValidityCase
{
    // Becomes the suffix of the test's name through the function at the end of the table, so it
    // must be unique there and hold letters, digits or underscores alone.
    const char* name;
    const char* relativePath; // inside the temporary folder; "" for an empty path
    std::string text;         // written unless null-like ("-" writes nothing)
    bool valid;
};

// GoogleTest finds this by argument type when it describes a parameter. Printing the name alone
// keeps the long texts out of the output.
void PrintTo (const ValidityCase& c, std::ostream* os) { *os << c.name; }

class PresetValidity : public PresetModel, public ::testing::WithParamInterface<ValidityCase>
{};

TEST_P (PresetValidity, FollowsTheFourRules)
{
    const auto& c = GetParam();
    juce::String path;
    // For "EmptyPath" this block is skipped, so the model gets a really empty string and not a
    // path built from the temporary folder.
    if (juce::String (c.relativePath).isNotEmpty())
    {
        // "Missing" writes nothing but still gets a full path below, so the model meets a
        // well-formed path to no file. An empty text does write a file, of zero bytes.
        if (c.text != "-")
            write (c.relativePath, c.text);
        path = temp.file (c.relativePath).getFullPathName();
    }
    EXPECT_EQ (model.isValidPresetFile (path), c.valid);
}

// Builds a well-formed preset with the right root tag and 100000 nested elements, about 700 kB in
// all. Depth is what sets it apart from a valid preset, and a parser that calls itself once per
// level would need 100000 stack frames for it.
std::string nestedPreset()
{
    std::string text = "<varnhold>";
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    for (int i = 0; i < 100000; ++i)
        text += "</a>";
    return text + "</varnhold>";
}

// The extension is compared without regard to letter case, the root tag exactly.
// "AnotherExtension" and "NoExtension" hold content that passes under the right extension, so the
// name alone rules them out. The bytes 0xff 0xfe are not valid UTF-8, yet such a file counts as
// valid. The 8 MiB of "<" and the nested text must be turned down without a crash.
INSTANTIATE_TEST_SUITE_P (
    Table,
    PresetValidity,
    ::testing::Values (ValidityCase { "Valid", "p.qsrpreset", "<varnhold/>", true },
                       ValidityCase { "ExtensionInCapitals", "p.QSRPRESET", "<varnhold/>", true },
                       ValidityCase { "TagDiffersInCase", "p.qsrpreset", "<Varnhold/>", false },
                       ValidityCase { "AnotherTag", "p.qsrpreset", "<live/>", false },
                       ValidityCase { "AnotherExtension", "p.xml", "<varnhold/>", false },
                       ValidityCase { "NoExtension", "p", "<varnhold/>", false },
                       ValidityCase { "Missing", "missing.qsrpreset", "-", false },
                       ValidityCase { "EmptyPath", "", "-", false },
                       ValidityCase { "EmptyFile", "p.qsrpreset", "", false },
                       ValidityCase { "NotXml", "p.qsrpreset", "varnhold", false },
                       ValidityCase { "Truncated", "p.qsrpreset", "<varnhold><PARAM id=\"paramVolume\" val", false },
                       ValidityCase { "Latin1BytesAreRead", "p.qsrpreset", "<varnhold a=\"\xff\xfe\"/>", true },
                       ValidityCase { "HugeGarbage", "p.qsrpreset", std::string (8 * 1024 * 1024, '<'), false },
                       ValidityCase { "DeeplyNested", "p.qsrpreset", nestedPreset(), false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetModel, FolderNamedLikeAPresetIsNotValid)
{
    // The extension fits and the path exists, so a check for mere existence would accept it.
    temp.file ("dir.qsrpreset").createDirectory();
    EXPECT_FALSE (model.isValidPresetFile (temp.file ("dir.qsrpreset").getFullPathName()));
    EXPECT_FALSE (model.isFactoryPreset (temp.file ("dir.qsrpreset").getFullPathName()));
}

TEST_F (PresetModel, AFifoNamedLikeAPresetIsNeverOpened)
{
    const auto fifo = temp.file ("Pipe.qsrpreset");
    // Mode 0600 lets the owner read, so a refusal can't come from permissions. The assertion stops
    // the test if there is no FIFO, since a missing file would be refused too and prove nothing.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Opening a FIFO for reading normally blocks until somebody opens it for writing, which nobody
    // does here. The time limit turns such a hang into a failure.
    vh::test::expectReturnsWithin (
        std::chrono::seconds (10),
        [&] {
            EXPECT_FALSE (model.isValidPresetFile (fifo.getFullPathName()));
            EXPECT_FALSE (model.isFactoryPreset (fifo.getFullPathName()));
            model.loadPreset (fifo.getFullPathName(), true);
        },
        "testing a FIFO");

    EXPECT_TRUE (processor.loads.empty());
}

TEST_F (PresetModel, RelativePathIsNotValid)
{
    write ("p.qsrpreset", "<varnhold/>");
    // The working directory belongs to the whole process, so it is put back at the end. The checks
    // between are EXPECT and not ASSERT, which would return early on a failure and leave later
    // tests in the temporary folder.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    // From here both relative names lead to a valid preset, so the refusal is due to the form of
    // the path and not to a missing file.
    temp.path().setAsCurrentWorkingDirectory();
    EXPECT_FALSE (model.isValidPresetFile ("p.qsrpreset"));
    EXPECT_FALSE (model.isValidPresetFile ("./p.qsrpreset"));
    previous.setAsCurrentWorkingDirectory();
}

TEST_F (PresetModel, UnreadableFileIsNotValid)
{
    // A user such as root can read a file whatever its mode, and the check below would then say
    // nothing.
    if (! vh::test::permissionsApply())
        return vh::test::skipOrFailWithoutPermissions();

    const auto file = write ("p.qsrpreset", "<varnhold/>");
    file.setReadOnly (true);
    // Being read-only still allows reading; mode 0 takes that away as well.
    chmod (file.getFullPathName().toRawUTF8(), 0);
    EXPECT_FALSE (model.isValidPresetFile (file.getFullPathName()));
}

//==============================================================================
struct FactoryCase
{
    const char* name;
    std::string text;
    bool factory;
};

void PrintTo (const FactoryCase& c, std::ostream* os) { *os << c.name; }

class FactoryPresets : public PresetModel, public ::testing::WithParamInterface<FactoryCase>
{};

// The value of the first attribute decides, whatever the attribute is called. With order="3"
// type="factory" the first value is "3", so the preset is not a factory one, although the second
// attribute says so.
TEST_P (FactoryPresets, AreThoseWhoseFirstAttributeSaysFactory)
{
    const auto file = write ("f.qsrpreset", GetParam().text);
    EXPECT_EQ (model.isFactoryPreset (file.getFullPathName()), GetParam().factory);
}

// "RootTagIsNotTested" shows that a factory preset need not be a valid one: <other
// type="factory"/> passes here, while a foreign root tag fails isValidPresetFile. "NotXml" holds
// the right characters without an element, so a plain text search would not do.
INSTANTIATE_TEST_SUITE_P (
    Table,
    FactoryPresets,
    ::testing::Values (FactoryCase { "TypeFactory", "<varnhold type=\"factory\"/>", true },
                       FactoryCase { "TypeFirstThenOrder", "<varnhold type=\"factory\" order=\"3\"/>", true },
                       FactoryCase { "OrderFirstThenType", "<varnhold order=\"3\" type=\"factory\"/>", false },
                       FactoryCase { "NameOfTheAttributeIsNotTested", "<varnhold kind=\"factory\"/>", true },
                       FactoryCase { "RootTagIsNotTested", "<other type=\"factory\"/>", true },
                       FactoryCase { "ValueIsExact", "<varnhold type=\"Factory\"/>", false },
                       FactoryCase { "UserPreset", "<varnhold type=\"user\"/>", false },
                       FactoryCase { "NoAttributes", "<varnhold/>", false },
                       FactoryCase { "NotXml", "type=\"factory\"", false }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (PresetModel, UserBanksAreTheFoldersDirectlyInsideUser)
{
    EXPECT_TRUE (model.getUserBanks().isEmpty()); // no "User" folder yet

    const auto user = model.getPresetsFolder().getChildFile ("User");
    // Also creates the missing parents, "User" among them.
    user.getChildFile ("Bank A").createDirectory();
    user.getChildFile (".hidden").createDirectory();
    user.getChildFile ("Bank A/Nested").createDirectory();
    vh::test::writeBytes (user.getChildFile ("Loose.qsrpreset"), "<varnhold/>");

    // The file system may list folders in any order, so they are sorted before the comparison. The
    // nested folder and the loose preset must both be absent.
    auto banks = model.getUserBanks();
    banks.sort (false);
    EXPECT_EQ (banks, (juce::StringArray { ".hidden", "Bank A" }));
}

struct BankCase
{
    const char* name;
    const char* bank;
    const char* expectedInsideUser; // "" for "User" itself
};

void PrintTo (const BankCase& c, std::ostream* os) { *os << c.name; }

class UserBankFolders : public PresetModel, public ::testing::WithParamInterface<BankCase>
{};

// A name that is not one plain folder name falls back to "User" itself. The folder is created by
// the call, unlike the presets folder, which its getter leaves alone.
TEST_P (UserBankFolders, StayInsideUserAndAreCreated)
{
    const auto user = model.getPresetsFolder().getChildFile ("User");
    const auto expected = juce::String (GetParam().expectedInsideUser).isEmpty()
                              ? user
                              : user.getChildFile (GetParam().expectedInsideUser);

    const auto folder = model.getUserBankFolder (GetParam().bank);
    EXPECT_EQ (folder, expected);
    EXPECT_TRUE (folder.isDirectory());

    // Nothing appeared beside "User".
    auto beside = model.getPresetsFolder().findChildFiles (juce::File::findFilesAndDirectories, true);
    for (const auto& f : beside)
        EXPECT_TRUE (f == user || f.isAChildOf (user)) << f.getFullPathName();
}

// In JUCE, getChildFile returns an absolute path unchanged and resolves "..", so joining these
// names blindly could leave "User". The backslash and the drive letter are refused on every
// platform, though they are ordinary characters in a macOS or Linux file name.
INSTANTIATE_TEST_SUITE_P (Table,
                          UserBankFolders,
                          ::testing::Values (BankCase { "EmptyNameIsUser", "", "" },
                                             BankCase { "PlainName", "Bank 1", "Bank 1" },
                                             BankCase { "ParentFolder", "..", "" },
                                             BankCase { "Dot", ".", "" },
                                             BankCase { "EscapesUpwards", "../../Escaped", "" },
                                             BankCase { "SubPath", "a/b", "" },
                                             BankCase { "Backslash", "a\\b", "" },
                                             BankCase { "AbsolutePath", "/tmp/elsewhere", "" },
                                             BankCase { "DriveLetter", "C:elsewhere", "" },
                                             BankCase { "HomeFolder", "~", "" },
                                             BankCase { "AnotherUsersHome", "~root", "" }),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (PresetModel, LoadingANewPresetLoadsNotifiesAndClearsTheMark)
{
    const auto path = write ("new.qsrpreset", "<varnhold/>").getFullPathName();
    std::vector<juce::String> announced;
    model.onPresetLoad = [&announced] (juce::String p) { announced.push_back (p); };
    // A path other than the one to load, so that the model doesn't take the request for a repeat.
    // It need not exist.
    model.currentPresetPath.set ("/old.qsrpreset");
    model.presetChanged = true;

    model.loadPreset (path, false);

    EXPECT_EQ (announced, std::vector<juce::String> { path });
    EXPECT_EQ (processor.loads, (std::vector<std::pair<juce::String, bool>> { { path, false } }));
    // The listener still saw the old path: listeners are called before the model stores the new
    // one. Code that compares the two in presetLoaded depends on this order.
    EXPECT_EQ (listener.calls, (std::vector<std::pair<juce::String, juce::String>> { { path, "/old.qsrpreset" } }));
    EXPECT_EQ (model.currentPresetPath.get(), path);
    EXPECT_FALSE (model.presetChanged);
}

TEST_F (PresetModel, LoadingTheCurrentPresetAgainOnlyAnnouncesItUnlessForced)
{
    const auto path = write ("cur.qsrpreset", "<varnhold/>").getFullPathName();
    int announced = 0;
    model.onPresetLoad = [&announced] (juce::String) { ++announced; };
    model.currentPresetPath.set (path);
    model.presetChanged = true;

    // Without force, a request for the current path stops after onPresetLoad, so the user's edits
    // and the modified mark survive.
    model.loadPreset (path, false);
    EXPECT_EQ (announced, 1);
    EXPECT_TRUE (processor.loads.empty());
    EXPECT_TRUE (listener.calls.empty());
    EXPECT_TRUE (model.presetChanged);

    // Force sends the same path through to the processor and the listeners, and the mark is
    // cleared as after a first load.
    model.loadPreset (path, true);
    EXPECT_EQ (announced, 2);
    EXPECT_EQ (processor.loads.size(), 1u);
    EXPECT_EQ (listener.calls.size(), 1u);
    EXPECT_FALSE (model.presetChanged);
}

TEST_F (PresetModel, PathComparisonIsExact)
{
    const auto path = write ("Case.qsrpreset", "<varnhold/>").getFullPathName();
    // The two paths differ at least in the C of "Case". The load goes ahead even where the file
    // system takes both for the same file, because the text is compared.
    model.currentPresetPath.set (path.toLowerCase());
    model.loadPreset (path, false);
    EXPECT_EQ (processor.loads.size(), 1u);
}

TEST_F (PresetModel, InvalidFileLoadsNothingAndAnnouncesNothing)
{
    const auto path = write ("bad.qsrpreset", "<other/>").getFullPathName();
    int announced = 0;
    model.onPresetLoad = [&announced] (juce::String) { ++announced; };
    // Set beforehand, so that a refused load which cleared the mark would be noticed.
    model.presetChanged = true;

    // A wrong root tag, an empty path, a relative one and a missing file. The empty path equals
    // the current one at this point, and force is on; the validity test still comes first, before
    // even onPresetLoad.
    for (const auto& p : { path, juce::String(), juce::String ("bad.qsrpreset"), temp.file ("none.qsrpreset").getFullPathName() })
        model.loadPreset (p, true);

    EXPECT_EQ (announced, 0);
    EXPECT_TRUE (processor.loads.empty());
    EXPECT_TRUE (listener.calls.empty());
    EXPECT_EQ (model.currentPresetPath.get(), "");
    EXPECT_TRUE (model.presetChanged);
}
} // namespace
