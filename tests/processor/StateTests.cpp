// The plug-in state: the chunk, the "additional_data" keys, and restore rules.
#include "tests/processor/StateFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace vh::test;

// Gives the tests a fresh processor in its own temporary folder, plus helpers that build chunk
// texts and prove a restore did or did not happen. The tests follow one path: put the processor in
// a known state, wrap a text into a chunk with chunkOf, pass it to restore, then read back
// parameters, keys and models. The parameterised suites below derive from this class, so they
// share its helpers and get a new processor per case.
class State : public ::testing::Test
{
protected:
    /** A chunk text for a state with these parameter values and these extra
        attributes on its "additional_data" element. */
    static std::string stateText (const std::string& additional,
                                  const std::string& volume = "0.0",
                                  const std::string& voice = "0",
                                  const std::string& root = "varnhold")
    {
        // The additional text goes in unescaped, so callers pass complete attributes and write
        // special characters as entities such as &lt;. The volume and voice are strings, which
        // lets a test store values that are no numbers at all.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + "><PARAM id=\"paramVolume\" value=\"" + volume + "\"/>"
               + "<PARAM id=\"paramVoice\" value=\"" + voice + "\"/><PARAM id=\"additional_data\" " + additional + "/></" + root
               + ">";
    }

    // A save writes these default paths while no other file is current, and they depend on the
    // temporary folder, so the expected text has to ask the models for them.
    juce::String liveDefault() const { return processor.liveModel->getDefaultFile().getFullPathName(); }
    juce::String midiDefault() const { return processor.midiMappingsModel->getDefaultFile().getFullPathName(); }

    /** Moves everything a restore touches away from its start value. */
    void disturb()
    {
        // The values here differ from both the start values and those in goodText, so even a
        // partly applied chunk shows up in expectUndisturbed.
        setValue (processor, IDs::paramVoice, 2.0f);
        setValue (processor, IDs::paramVolume, -12.0f);
        processor.guiLastView = 5;
        processor.setInputMode (3);
        processor.presetPath = "/presets/kept.qsrpreset";
        processor.presetManager->currentPresetPath.set ("/presets/kept.qsrpreset");
        processor.presetManager->presetChanged = true;
    }

    // Counterpart of disturb and only meaningful after it. The volume still at -12 shows that the
    // reset to zero, which ends a real restore, did not run either.
    void expectUndisturbed()
    {
        EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
        EXPECT_NEAR (valueOf (processor, IDs::paramVolume), -12.0f, 1e-4);
        EXPECT_EQ (processor.guiLastView, 5);
        EXPECT_EQ (processor.inputMode, 3);
        EXPECT_EQ (processor.presetPath, "/presets/kept.qsrpreset");
        EXPECT_EQ (processor.presetManager->currentPresetPath.get(), "/presets/kept.qsrpreset");
        EXPECT_TRUE (processor.presetManager->presetChanged);
        // A restore that gets as far as the keys leaves an "additional_data" node in the live
        // tree, so its absence shows the chunk was dropped before that.
        EXPECT_FALSE (additionalDataOf (processor).isValid());
    }

    // Must stay declared before the processor: members are built in this order and destroyed in
    // reverse, so the folder exists for as long as the processor does.
    TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
};

TEST_F (State, ModelsAreBuiltWithTheDefaultPresetAsCurrentPath)
{
    // These are assertions that stop the test, because the lines below dereference the three
    // pointers.
    ASSERT_NE (processor.presetManager, nullptr);
    ASSERT_NE (processor.midiMappingsModel, nullptr);
    ASSERT_NE (processor.liveModel, nullptr);
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(),
               processor.presetManager->getDefaultPresetFile().getFullPathName());
    EXPECT_EQ (processor.midiMappingsModel->fileExtension, "qsrmidi");
    EXPECT_EQ (processor.liveModel->fileExtension, "qsrliveset");
    EXPECT_FALSE (processor.presetManager->getPresetsFolder().exists()); // nothing read or created
    EXPECT_FALSE (processor.presetManager->presetChanged);
}

// Pins the layout byte for byte: four magic bytes, a little-endian length, the XML text and a
// closing zero. A changed attribute order or number format fails here.
TEST_F (State, SaveRightAfterConstructionGivesTheExactChunk)
{
    juce::MemoryBlock chunk;
    chunk.setSize (10000, true); // overwritten, not appended to
    processor.getStateInformation (chunk);

    // The parameter tree creates its nodes in the order of the parameter ids.
    const auto expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <varnhold><PARAM id=\"paramVoice\" value=\"0.0\"/>"
        "<PARAM id=\"paramVolume\" value=\"0.0\"/><PARAM id=\"additional_data\" paramScene=\"-1\" paramSceneGroup=\"0\""
        " gui_last_view=\"-1\" input_mode=\"1\" preset_changed=\"not_changed\" last_live_set_file=\""
        + liveDefault().toStdString() + "\" last_midi_mappings_file=\"" + midiDefault().toStdString() + "\"/></varnhold>";

    // Stops a short chunk before the reads at offset 4 and the unsigned subtraction below, which
    // would wrap around for fewer than 9 bytes.
    ASSERT_GE (chunk.getSize(), 9u);
    EXPECT_EQ (std::string (static_cast<const char*> (chunk.getData()), 4), "VC2!");
    // The stored length counts the text alone, without the 8 header bytes and the closing zero: a
    // text of 300 bytes makes a chunk of 309 that stores 300.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (chunk.getData(), 4)),
               (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (chunk.getData())[chunk.getSize() - 1], 0);
    EXPECT_EQ (textOf (chunk), expected);

    EXPECT_FALSE (additionalDataOf (processor).isValid()); // the live tree is not changed by a save
}

TEST_F (State, SaveWritesNoFilesWhileTheFeaturesAreOff)
{
    save (processor);
    EXPECT_FALSE (processor.liveModel->getDefaultFile().exists());
    EXPECT_FALSE (processor.midiMappingsModel->getDefaultFile().exists());
}

// The volume stays at zero throughout, because a restore resets it and a different value could not
// survive the round trip.
TEST_F (State, RoundTripRestoresTheParametersAndClearsTheUndoHistory)
{
    setValue (processor, IDs::paramVoice, 1.0f);
    processor.guiLastView = 4;
    processor.setInputMode (2);
    // Set explicitly so that the chunk carries "not_changed", whatever the changes above did to
    // the mark.
    processor.presetManager->presetChanged = false;
    const auto chunk = save (processor);

    // Goes through the tree's Value object instead of setValue to leave an undoable step. The
    // assertion on canUndo below proves there is a history for the restore to clear.
    processor.parameterTree.getParameterAsValue (IDs::paramVoice.toString()).setValue (2.0);
    processor.guiLastView = 7;
    processor.setInputMode (0);
    ASSERT_TRUE (processor.undoManager.canUndo());

    restore (processor, chunk);

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 1.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.presetManager->presetChanged); // the chunk's mark
    EXPECT_EQ (processor.guiLastView, 4);
    EXPECT_EQ (processor.inputMode, 2);
    // Saving again must give the same text, which also covers the attributes not checked one by
    // one above.
    EXPECT_EQ (textOf (save (processor)), textOf (chunk));
}

// The chunk stores -12, yet the volume must end at zero, also when the restore does not run on the
// thread that built the processor.
TEST_F (State, RestoreOnAHostThreadLeavesVolumeAtZero)
{
    setValue (processor, IDs::paramVolume, -12.0f);
    const auto chunk = save (processor);

    // The lambda borrows the chunk by reference, and the join before the checks both keeps that
    // valid and makes the thread's writes visible here.
    std::thread host ([this, &chunk] { restore (processor, chunk); });
    host.join();

    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), 0.0f, 1e-4);
    EXPECT_NE (textOf (save (processor)).find ("<PARAM id=\"paramVolume\" value=\"0.0\"/>"),
               std::string::npos); // the tree followed
}

// One row of the volume table: what the chunk stores, what the processor holds beforehand, and
// whether the preset counts as changed afterwards.
struct VolumeCase
{
    const char* name;
    const char* storedVolume;
    const char* storedMark;
    // Set before the restore to show that the old volume does not decide the mark; the stored one
    // does.
    float volumeBefore;
    bool markAfter;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo (const VolumeCase& c, std::ostream* os) { *os << c.name; }

class VolumeReset : public State, public ::testing::WithParamInterface<VolumeCase>
{};

// The order inside a restore matters: parameters and mark come from the chunk first, then the
// volume is reset. With -12.0 and "not_changed" the volume becomes -12, the mark is cleared, and
// the step from -12 to 0 sets it again. With 0.0 stored the reset has nothing to change, so the
// chunk's mark stands.
TEST_P (VolumeReset, LeavesVolumeAtZeroAndMarksTheChangeOnlyWhenThereWasOne)
{
    const auto& c = GetParam();
    setValue (processor, IDs::paramVolume, c.volumeBefore);
    restore (processor, chunkOf (stateText (std::string ("preset_changed=\"") + c.storedMark + "\"", c.storedVolume)));

    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), 0.0f, 1e-4);
    EXPECT_EQ ((bool) processor.presetManager->presetChanged, c.markAfter);
}

// The third row starts at -12 but stores 0.0: the chunk already brings the volume to zero, so the
// mark stays clear. The fourth shows that a reset without effect does not clear a stored "changed"
// either.
INSTANTIATE_TEST_SUITE_P (
    Table,
    VolumeReset,
    ::testing::Values (VolumeCase { "Minus12IsResetAndMarked", "-12.0", "not_changed", 0.0f, true },
                       VolumeCase { "Plus12IsResetAndMarked", "12.0", "not_changed", -30.0f, true },
                       VolumeCase { "ZeroKeepsNotChanged", "0.0", "not_changed", -12.0f, false },
                       VolumeCase { "ZeroKeepsChanged", "0.0", "changed", 0.0f, true },
                       VolumeCase { "ZeroOnAFreshProcessorKeepsNotChanged", "0", "not_changed", 0.0f, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (State, RootTagMatchesIgnoringCase)
{
    restore (processor, chunkOf (stateText ("gui_last_view=\"3\"", "0.0", "2", "VARNHOLD")));
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor.guiLastView, 3);
}

// A foreign root stops the parameters from being replaced but does not end the restore. The keys
// are then read from the live tree, not from the chunk, so the 3 and 4 stored below must not turn
// up.
TEST_F (State, AnotherRootKeepsTheParametersButStillRestoresTheKeys)
{
    setValue (processor, IDs::paramVoice, 2.0f);
    setValue (processor, IDs::paramVolume, -12.0f);
    processor.presetManager->presetChanged = true;
    // A missing path empties processor.presetPath but leaves the preset manager's own path alone,
    // so the two differ after this restore.
    const auto pathBefore = processor.presetManager->currentPresetPath.get();

    restore (processor,
             chunkOf (stateText ("gui_last_view=\"3\" input_mode=\"4\" preset_changed=\"changed\"", "0.0", "1", "other")));

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    // The volume goes from -12 to zero even though the chunk's parameters were refused, so the
    // reset does not depend on a matching root.
    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), 0.0f, 1e-4);
    // The live tree had no "additional_data" node yet: every key reads as missing.
    EXPECT_EQ (processor.guiLastView, 0);
    EXPECT_EQ (processor.inputMode, 0);
    EXPECT_EQ (processor.presetPath, "");
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), pathBefore);
    EXPECT_TRUE (processor.presetManager->presetChanged); // cleared, then set again by the Volume reset
    EXPECT_TRUE (additionalDataOf (processor).isValid());
}

struct MarkCase
{
    const char* name;
    // Holds a whole attribute and not just its value, so that the "Missing" row can leave
    // preset_changed out altogether.
    const char* attribute;
    bool mark;
};

void PrintTo (const MarkCase& c, std::ostream* os) { *os << c.name; }

class ModifiedMark : public State, public ::testing::WithParamInterface<MarkCase>
{};

TEST_P (ModifiedMark, IsSetOnlyByExactlyChanged)
{
    // Starts from the opposite of the expected mark, so a restore that leaves it untouched fails.
    // The volume is zero before and in the chunk, which keeps the reset from setting the mark.
    processor.presetManager->presetChanged = ! GetParam().mark;
    restore (processor, chunkOf (stateText (GetParam().attribute)));
    EXPECT_EQ ((bool) processor.presetManager->presetChanged, GetParam().mark);
}

// The comparison respects case and does not trim; other spellings and a missing attribute count as
// not changed.
INSTANTIATE_TEST_SUITE_P (Table,
                          ModifiedMark,
                          ::testing::Values (MarkCase { "Changed", "preset_changed=\"changed\"", true },
                                             MarkCase { "NotChanged", "preset_changed=\"not_changed\"", false },
                                             MarkCase { "CapitalLetters", "preset_changed=\"CHANGED\"", false },
                                             MarkCase { "LeadingBlank", "preset_changed=\" changed\"", false },
                                             MarkCase { "Missing", "gui_last_view=\"1\"", false }),
                          [] (const auto& info) { return std::string (info.param.name); });

class RestoredPresetPath : public State, public ::testing::WithParamInterface<StoredPathCase>
{};

// A refused path is no reason to refuse the chunk: the parameters are still restored, and only the
// two current paths ignore it.
TEST_P (RestoredPresetPath, BecomesTheCurrentPathOnlyWhenAbsolute)
{
    // The table is built without knowing the temporary folder, so placeholders are filled in here:
    // "$T/presets/$F" becomes the folder's full path followed by /presets/Somewhere.qsrpreset.
    const auto stored =
        juce::String (GetParam().path).replace ("$T", temp.path().getFullPathName()).replace ("$F", "Somewhere.qsrpreset");
    const auto modelPathBefore = processor.presetManager->currentPresetPath.get();
    // Starts at 2 while the chunk stores 1, so the check at the end proves that the parameters
    // were taken from the chunk.
    setValue (processor, IDs::paramVoice, 2.0f);

    restore (processor, chunkOf (stateText ("preset_path=\"" + stored.toStdString() + "\"", "0.0", "1")));

    if (GetParam().taken)
    {
        EXPECT_EQ (processor.presetPath, stored);
        EXPECT_EQ (processor.presetManager->currentPresetPath.get(), stored);
    }
    else
    {
        EXPECT_EQ (processor.presetPath, "");
        EXPECT_EQ (processor.presetManager->currentPresetPath.get(), modelPathBefore);
    }

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 1.0f); // from the chunk, not from any preset file
    // The tree keeps what the state carried, and the next save carries it on.
    EXPECT_NE (textOf (save (processor)).find ("preset_path=\"" + stored.toStdString() + "\""), std::string::npos);
}

// Being absolute is what counts, not existence: a missing file and a folder are both taken. "~/"
// is refused, although JUCE's own File::isAbsolutePath accepts a leading tilde outside Windows.
std::vector<StoredPathCase> presetPathCases()
{
    std::vector<StoredPathCase> cases { { "AbsolutePathOfAMissingFile", "$T/presets/$F", true },
                                        { "AbsolutePathOfAFolder", "$T", true },
                                        { "Empty", "", false },
                                        { "Relative", "presets/$F", false },
                                        { "DotRelative", "./$F", false },
                                        { "ParentRelative", "../$F", false },
                                        { "HomeRelative", "~/$F", false } };
    // The shared dot-segment rows bring their own expected result. Their names must differ from
    // those above, since GoogleTest needs unique names within a suite.
    for (const auto& c : dotSegmentPathCases())
        cases.push_back (c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P (Table, RestoredPresetPath, ::testing::ValuesIn (presetPathCases()), [] (const auto& info) {
    return std::string (info.param.name);
});

TEST_F (State, AbsolutePresetPathNamingAnExistingPresetDoesNotLoadIt)
{
    const auto file = temp.file ("p.qsrpreset");
    // The file holds voice 2 and the chunk holds voice 1, so the 1 read below shows that the path
    // was remembered without the file being applied.
    file.replaceWithText (stateText ("", "-30.0", "2"));

    restore (processor, chunkOf (stateText ("preset_path=\"" + file.getFullPathName().toStdString() + "\"", "0.0", "1")));
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 1.0f);
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), file.getFullPathName());
}

//==============================================================================
struct BadChunkCase
{
    const char* name;
    // A function rather than a finished block, so large chunks are built when their test runs and
    // not while the table is being registered.
    std::function<juce::MemoryBlock()> make;
};

void PrintTo (const BadChunkCase& c, std::ostream* os) { *os << c.name; }

class IgnoredChunks : public State, public ::testing::WithParamInterface<BadChunkCase>
{};

// An unusable chunk must be dropped as a whole, before the first parameter, key or mark is
// written.
TEST_P (IgnoredChunks, ChangeNothing)
{
    disturb();
    const auto chunk = GetParam().make();
    restore (processor, chunk);
    expectUndisturbed();
}

// Takes a std::string with its own size, so zero bytes inside the data survive.
juce::MemoryBlock bytes (const std::string& b) { return juce::MemoryBlock (b.data(), b.size()); }

// A text that would be accepted in an intact chunk. The rows that damage only the header or length
// use it, so the damage alone explains the refusal.
std::string goodText()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <varnhold><PARAM id=\"paramVoice\" value=\"0\"/>"
           "<PARAM id=\"additional_data\" gui_last_view=\"1\" input_mode=\"1\"/></varnhold>";
}

// "EightBytes" passes its size explicitly to keep the zeros; it announces 5 bytes of text but ends
// after the header. In "LengthCutsTheText" the XML declaration takes 38 bytes and the blank one
// more, so 40 bytes end right after the "<" of the root tag.
INSTANTIATE_TEST_SUITE_P (
    Table,
    IgnoredChunks,
    ::testing::Values (BadChunkCase { "Empty", [] { return juce::MemoryBlock(); } },
                       BadChunkCase { "EightBytes", [] { return bytes (std::string ("VC2!\x05\0\0\0", 8)); } },
                       BadChunkCase { "WrongMagic",
                                      [] {
                                          auto c = chunkOf (goodText());
                                          // Changes only the last of the four magic bytes, so a
                                          // check of the first three would let this chunk through.
                                          static_cast<char*> (c.getData())[3] = '?';
                                          return c;
                                      } },
                       BadChunkCase { "MagicInTheWrongOrder",
                                      [] {
                                          auto c = chunkOf (goodText());
                                          // The same four bytes reversed, which is how the magic
                                          // looks when it is read or written with the wrong byte
                                          // order.
                                          std::memcpy (c.getData(), "!2CV", 4);
                                          return c;
                                      } },
                       BadChunkCase { "LengthZero", [] { return chunkOf (goodText(), 0); } },
                       BadChunkCase { "NegativeLength", [] { return chunkOf (goodText(), -5); } },
                       BadChunkCase { "LengthCutsTheText", [] { return chunkOf (goodText(), 40); } },
                       BadChunkCase { "NotXml", [] { return chunkOf ("this is no XML"); } },
                       BadChunkCase { "OnlyTheHeader", [] { return chunkOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> "); } },
                       BadChunkCase { "BinaryGarbage",
                                      [] {
                                          std::string g;
                                          // The fixed seed gives the same 5000 bytes on every run,
                                          // so a failure can be repeated.
                                          juce::Random r (7);
                                          for (int i = 0; i < 5000; ++i)
                                              g += (char) r.nextInt (256);
                                          return chunkOf (g);
                                      } },
                       BadChunkCase { "DeeplyNested",
                                      [] {
                                          // Opens 200000 elements and closes none, about 1.4 MB of
                                          // text. Work that recursed once per level could exhaust
                                          // the stack, so the restore has to return normally as
                                          // well as change nothing.
                                          std::string t = "<varnhold>";
                                          for (int i = 0; i < 200000; ++i)
                                              t += "<PARAM>";
                                          return chunkOf (t);
                                      } },
                       BadChunkCase { "JuceBinaryValueTree",
                                      [] {
                                          // A value tree in JUCE's binary form, with the right
                                          // root name but without the magic and length of a chunk.
                                          juce::MemoryOutputStream out;
                                          juce::ValueTree ("varnhold").writeToStream (out);
                                          return out.getMemoryBlock();
                                      } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (State, NullDataChangesNothing)
{
    disturb();
    // The size claims 100 bytes although there is no data, so the pointer has to be checked and
    // not just the size.
    processor.setStateInformation (nullptr, 100);
    expectUndisturbed();
}

// The length field claims 1073741824 bytes. An overlong length is cut to the bytes present and the
// restore goes on, unlike the zero and negative lengths, which are refused.
TEST_F (State, LengthBeyondTheDataReadsWhatIsThere)
{
    restore (processor, chunkOf (stateText ("gui_last_view=\"6\"", "0.0", "2"), 1 << 30));
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor.guiLastView, 6);
}

TEST_F (State, GarbageAttributesReadAsZeroOrDefaults)
{
    // Moves the values off zero first, so the zeros expected below must have been written by the
    // restore.
    disturb();
    restore (processor,
             chunkOf (stateText ("paramScene=\"x\" paramSceneGroup=\"-99999999999\" gui_last_view=\"abc\" input_mode=\"\""
                                 " preset_changed=\"7\" preset_path=\"\" last_live_set_file=\"&lt;&gt;\"",
                                 "loud",
                                 "many")));
    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 0.0f);
    EXPECT_EQ (processor.guiLastView, 0);
    EXPECT_EQ (processor.inputMode, 0);
    EXPECT_EQ (processor.presetPath, "");
    EXPECT_EQ (processor.liveModel->activeScene, -1);
    // The stored text unescapes to "<>", which is not an absolute path, so no live set file
    // becomes current.
    EXPECT_EQ (processor.liveModel->currentFile, juce::File());
}

// Value trees have no text nodes, so loose text must be dropped without losing the elements beside
// it or the attributes of the element around it.
TEST_F (State, TextInsideTheStateIsSkipped)
{
    restore (
        processor,
        chunkOf (
            "<varnhold>text<PARAM id=\"paramVoice\" value=\"2\">more</PARAM><PARAM id=\"additional_data\" gui_last_view=\"2\"/></varnhold>"));
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor.guiLastView, 2);
}

TEST_F (State, OutOfRangeValuesAreClampedToTheRange)
{
    // Voice 17 is cut to 2, the top of its range. The volume text lies beyond what a double can
    // hold, and the reset must still leave a plain zero.
    restore (processor, chunkOf (stateText ("", "-1e999", "17")));
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), 0.0f, 1e-4);
}

//==============================================================================
struct MissingParameterCase
{
    const char* name;
    std::string text;
};

void PrintTo (const MissingParameterCase& c, std::ostream* os) { *os << c.name; }

class MissingParameters : public State, public ::testing::WithParamInterface<MissingParameterCase>
{};

// A parameter the chunk does not mention must not keep its old value: voice starts at 2 and has to
// fall back to 0.
TEST_P (MissingParameters, GoToTheirDefaults)
{
    setValue (processor, IDs::paramVoice, 2.0f);
    restore (processor, chunkOf (GetParam().text));

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 0.0f);
    const auto saved = textOf (save (processor));
    // The next save must contain the parameter again, so the restored tree has regained a node
    // with a value. The saved text is printed on failure.
    EXPECT_NE (saved.find ("<PARAM id=\"paramVoice\" value=\"0.0\"/>"), std::string::npos) << saved;
}

// Voice is missing in three ways: no node among others, a node without a value, and a root without
// children. These states have no "additional_data" either and are still accepted.
INSTANTIATE_TEST_SUITE_P (
    Table,
    MissingParameters,
    ::testing::Values (MissingParameterCase { "NoNode", "<varnhold><PARAM id=\"paramVolume\" value=\"0.0\"/></varnhold>" },
                       MissingParameterCase { "NodeWithoutValue", "<varnhold><PARAM id=\"paramVoice\"/></varnhold>" },
                       MissingParameterCase { "EmptyState", "<varnhold/>" }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (State, GetOrCreateParameterNodeFindsAnyChildByIdOrAppendsAParamNode)
{
    juce::ValueTree tree ("varnhold");
    // Deliberately not a PARAM node: the lookup goes by the "id" property and ignores the node
    // type.
    tree.appendChild (juce::ValueTree ("OTHER", { { "id", "first" } }), nullptr);

    // Comparing value trees with == tests for the same underlying node, so a copy with equal
    // content would fail here.
    EXPECT_EQ (QSRAudioProcessorBase::getOrCreateParameterNode (tree, "first"), tree.getChild (0));

    const auto created = QSRAudioProcessorBase::getOrCreateParameterNode (tree, "second");
    EXPECT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getChild (1), created);
    EXPECT_EQ (created.getType().toString(), "PARAM");
    EXPECT_EQ (created["id"].toString(), "second");

    // An invalid tree cannot hold children, so the new node belongs to no parent. Callers still
    // get a valid node with the id set.
    const auto loose = QSRAudioProcessorBase::getOrCreateParameterNode ({}, "third");
    EXPECT_TRUE (loose.isValid());
    EXPECT_EQ (loose["id"].toString(), "third");
}
} // namespace
