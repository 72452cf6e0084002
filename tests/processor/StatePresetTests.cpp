// Presets and the state: the preset XML, loading a preset, and live scenes.
#include "presets/XmlTreeFile.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vh::test;

// Gives each test a fresh processor whose folders lie in a temporary directory. Tests bring it
// into a state through a restored chunk or a preset file, then compare parameters, the live tree
// and the preset manager.
class PresetState : public ::testing::Test
{
protected:
    // Takes the name without its extension and creates the folder first, since it need not exist
    // yet. The text is written as given, so a test can also store a broken preset.
    juce::File writePreset (const juce::String& name, const std::string& text)
    {
        const auto file = temp.file ("presets/" + name + ".qsrpreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    /** The live state as text, after its parameter values were flushed into it. */
    std::string liveStateText()
    {
        // Called for its side effect: it flushes the parameter values into the live tree. The copy
        // it returns is not used.
        processor.parameterTree.copyState();
        return processor.parameterTree.state.toXmlString().toStdString();
    }

    // Must stay above the processor: members are built in this order, and the processor's
    // initialiser uses the folder. They are destroyed in reverse, so the folder also outlives the
    // processor.
    TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
};

// The restored state mixes what belongs to a preset with keys that describe this one instance,
// such as the last view and the last live set. The exact text pins which are dropped, and also the
// order of what stays.
TEST_F (PresetState, PresetXmlLeavesOutTheInstanceKeysAndAddsTheVersion)
{
    restore (
        processor,
        chunkOf (
            "<varnhold type=\"factory\" order=\"3\"><PARAM id=\"paramVoice\" value=\"1\"/><PARAM id=\"paramVolume\" value=\"0.0\"/>"
            "<PARAM id=\"additional_data\" custom=\"x\" preset_path=\"/p.qsrpreset\" preset_changed=\"changed\" gui_last_view=\"2\""
            " input_mode=\"1\" paramSceneGroup=\"0\" paramScene=\"-1\" last_live_set_file=\"/l.qsrliveset\""
            " last_midi_mappings_file=\"/m.qsrmidi\"/></varnhold>"));
    // Taken after the restore, so that the comparison at the end shows whether building the XML
    // altered the live tree.
    const auto before = liveStateText();

    const auto xml = processor.getPresetXml();
    ASSERT_NE (xml, nullptr);
    // Of the attributes on the additional_data node just `id` and the unknown key `custom` remain,
    // and the version is appended after them. The root's own attributes are kept.
    EXPECT_EQ (xml->toString().toStdString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<varnhold type=\"factory\" order=\"3\">\r\n"
               "  <PARAM id=\"paramVoice\" value=\"1\"/>\r\n"
               "  <PARAM id=\"paramVolume\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"additional_data\" custom=\"x\" preset_version=\"" JucePlugin_VersionString "\"/>\r\n"
               "</varnhold>\r\n");
    EXPECT_EQ (liveStateText(), before);
}

TEST_F (PresetState, PresetXmlReplacesAnExistingVersionInPlace)
{
    restore (processor, chunkOf ("<varnhold><PARAM id=\"additional_data\" preset_version=\"0.9\" custom=\"x\"/></varnhold>"));
    const auto xml = processor.getPresetXml();
    const auto* node = xml->getChildByAttribute ("id", "additional_data");
    ASSERT_NE (node, nullptr);
    // Index 0 is `id`. The old version stood at index 1, before `custom`, and the new one must
    // still be there; removing and adding it again would move it to index 2.
    EXPECT_EQ (node->getAttributeName (1), "preset_version");
    EXPECT_EQ (node->getAttributeValue (1), vh::platform::pluginVersion());
}

TEST_F (PresetState, PresetXmlOfAFreshProcessorHasTheNodeButTheLiveStateIsUnchanged)
{
    // The preset XML needs a node to carry the version even when the live state has none, so the
    // node has to be added to the exported copy and not to the live tree.
    const auto before = liveStateText();
    const auto xml = processor.getPresetXml();
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByAttribute ("id", "additional_data"), nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "additional_data")->getStringAttribute ("preset_version"),
               vh::platform::pluginVersion());
    EXPECT_EQ (liveStateText(), before);
}

TEST_F (PresetState, LoadingAPresetTakesItsValuesAndRootAndMarksItCurrent)
{
    const auto file = writePreset ("Loud",
                                   "<varnhold type=\"factory\" order=\"2\"><PARAM id=\"paramVolume\" value=\"-12.0\"/>"
                                   "<PARAM id=\"paramVoice\" value=\"2\"/></varnhold>");
    // This edit and the flag below give the load something to overwrite: the voice must go from 1
    // to 2, and the flag must be cleared.
    processor.parameterTree.getParameterAsValue (IDs::paramVoice.toString()).setValue (1.0);
    processor.presetManager->presetChanged = true;

    processor.presetManager->loadPreset (file.getFullPathName(), false);

    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), -12.0f, 1e-4); // no reset for presets
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor.parameterTree.state["type"].toString(), "factory");
    EXPECT_EQ (processor.parameterTree.state["order"].toString(), "2");
    // After a load there is nothing to undo, neither the voice edit made above nor the load
    // itself.
    EXPECT_FALSE (processor.undoManager.canUndo());

    const auto node = additionalDataOf (processor);
    ASSERT_TRUE (node.isValid()); // created: the preset had none
    // The current path is kept in the state's node, in the processor and in the preset manager.
    // They have to agree, because the node is what a saved session carries.
    EXPECT_EQ (node["preset_path"].toString(), file.getFullPathName());
    EXPECT_EQ (node["preset_changed"].toString(), "not_changed");
    EXPECT_EQ (processor.presetPath, file.getFullPathName());
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), file.getFullPathName());
    EXPECT_FALSE (processor.presetManager->presetChanged);

    // Also checks the chunk a host would store, since the root attributes and the path have to
    // survive into it.
    const auto saved = textOf (save (processor));
    EXPECT_NE (saved.find ("<varnhold type=\"factory\" order=\"2\">"), std::string::npos) << saved;
    EXPECT_NE (saved.find ("preset_path=\"" + file.getFullPathName().toStdString() + "\""), std::string::npos) << saved;
}

TEST_F (PresetState, PresetWithInstructionsWhereTheParserSkipsThemLoads)
{
    // The instruction marks stand inside a comment, inside a CDATA section and after the root
    // element. None of these places may make the load refuse the preset.
    const auto file = writePreset (
        "Noted",
        "<?xml version=\"1.0\"?>\r\n<varnhold><!-- made with <?tool?> --><PARAM id=\"paramVoice\" value=\"2\"/>"
        "<![CDATA[<?x?>]]></varnhold>\r\n<?after the root?>");
    processor.presetManager->loadPreset (file.getFullPathName(), false);
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), file.getFullPathName());
}

TEST_F (PresetState, PresetWrittenFromThePresetXmlLoadsBack)
{
    restore (processor,
             chunkOf ("<varnhold order=\"3\"><PARAM id=\"paramVolume\" value=\"-6.5\"/><PARAM id=\"paramVoice\" value=\"1\"/>"
                      "<PARAM id=\"additional_data\" custom=\"kept\" gui_last_view=\"2\"/></varnhold>"));
    // The tree still holds -6.5 and 1 from the restore. If getPresetXml did not flush first, the
    // file would carry those instead of -9.5 and 2.
    setValue (processor, IDs::paramVolume, -9.5f); // changed since, not yet flushed into the tree
    setValue (processor, IDs::paramVoice, 2.0f);

    const auto file = processor.presetManager->getUserBankFolder ({}).getChildFile ("Round.qsrpreset");
    const auto xml = processor.getPresetXml();
    ASSERT_NE (xml, nullptr);
    ASSERT_TRUE (vh::presets::writeXmlFile (*xml, file));

    // A second processor with its own folders shares no state with the first, so what it shows
    // after the load came from the file.
    TempFolder otherTemp;
    VarnholdAudioProcessor other { otherTemp.folders() };
    ASSERT_TRUE (other.presetManager->isValidPresetFile (file.getFullPathName()));
    other.presetManager->loadPreset (file.getFullPathName(), false);

    EXPECT_NEAR (valueOf (other, IDs::paramVolume), -9.5f, 1e-4);
    EXPECT_FLOAT_EQ (valueOf (other, IDs::paramVoice), 2.0f);
    EXPECT_EQ (other.parameterTree.state["order"].toString(), "3");
    const auto node = additionalDataOf (other);
    EXPECT_EQ (node["custom"].toString(), "kept");
    // The version is a literal here, so a new plugin version means changing this line too.
    EXPECT_EQ (node["preset_version"].toString(), "1.0.0");
    // The view was in the restored state but describes the instance, so it must not travel with
    // the preset.
    EXPECT_FALSE (node.hasProperty ("gui_last_view"));
    EXPECT_EQ (other.presetManager->currentPresetPath.get(), file.getFullPathName());
}

// The PARAM elements of one preset and the values, in dB and as a choice index, that the
// parameters must have once it is loaded.
struct PresetValueCase
{
    const char* name;
    const char* params; // the preset's PARAM elements
    float volume;
    float voice;
};

void PrintTo (const PresetValueCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because PresetState already derives from the Test
// class; TestWithParam would bring in a second one.
class PresetValues : public PresetState, public ::testing::WithParamInterface<PresetValueCase>
{};

TEST_P (PresetValues, AreClampedOrDefaulted)
{
    // These starting values, -30 dB and index 1, occur in no row's expected result, so a parameter
    // that the load left untouched fails the test.
    setValue (processor, IDs::paramVolume, -30.0f);
    setValue (processor, IDs::paramVoice, 1.0f);
    const auto file = writePreset ("p", std::string ("<varnhold>") + GetParam().params + "</varnhold>");

    processor.presetManager->loadPreset (file.getFullPathName(), false);

    EXPECT_NEAR (valueOf (processor, IDs::paramVolume), GetParam().volume, 1e-3);
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), GetParam().voice);
}

// Values out of range end at the nearest limit: 1e999 becomes 12 dB and voice 9 becomes index 2,
// while -500 and -3 become -60 dB and index 0. Text that is no number gives 0 for both. A
// parameter that is missing, or has no value, goes to its default and does not keep the value from
// before the load.
INSTANTIATE_TEST_SUITE_P (
    Table,
    PresetValues,
    ::testing::Values (
        PresetValueCase { "AboveTheRange",
                          "<PARAM id=\"paramVolume\" value=\"1e999\"/><PARAM id=\"paramVoice\" value=\"9\"/>",
                          12.0f,
                          2.0f },
        PresetValueCase { "BelowTheRange",
                          "<PARAM id=\"paramVolume\" value=\"-500\"/><PARAM id=\"paramVoice\" value=\"-3\"/>",
                          -60.0f,
                          0.0f },
        PresetValueCase { "NotNumbers",
                          "<PARAM id=\"paramVolume\" value=\"loud\"/><PARAM id=\"paramVoice\" value=\"two\"/>",
                          0.0f,
                          0.0f },
        PresetValueCase { "MissingParametersGoToTheirDefaults", "<PARAM id=\"paramVolume\" value=\"-6.0\"/>", -6.0f, 0.0f },
        PresetValueCase { "NodeWithoutValueGoesToTheDefault",
                          "<PARAM id=\"paramVolume\"/><PARAM id=\"paramVoice\" value=\"2\"/>",
                          0.0f,
                          2.0f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetState, PresetThatNoLongerParsesKeepsTheState)
{
    setValue (processor, IDs::paramVoice, 1.0f);
    // The text breaks off inside an attribute, so parsing fails after the root has already been
    // opened.
    const auto file = writePreset ("broken", "<varnhold><PARAM id=");
    // A marker path set by hand: if the failed load recorded its own file, this would be replaced.
    processor.presetPath = "/kept.qsrpreset";

    processor.loadPreset (file.getFullPathName(), false);

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 1.0f);
    EXPECT_EQ (processor.presetPath, "/kept.qsrpreset");
    // A failed load must not even create the node.
    EXPECT_FALSE (additionalDataOf (processor).isValid());
}

TEST_F (PresetState, PathOnlyTakesThePathWithoutReadingTheFile)
{
    setValue (processor, IDs::paramVoice, 1.0f);
    processor.presetManager->presetChanged = true;

    // Nothing exists at this path, so the call can succeed just because the second argument tells
    // it to take the path alone.
    processor.loadPreset ("/nowhere/p.qsrpreset", true);

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 1.0f);
    EXPECT_EQ (processor.presetPath, "/nowhere/p.qsrpreset");
    EXPECT_EQ (additionalDataOf (processor)["preset_path"].toString(), "/nowhere/p.qsrpreset");
    // Taking a path counts as a fresh start for the preset: the flag is cleared although no value
    // was loaded.
    EXPECT_FALSE (processor.presetManager->presetChanged);
}

TEST_F (PresetState, EveryParameterChangeMarksThePresetModified)
{
    processor.presetManager->presetChanged = false;
    setValue (processor, IDs::paramVoice, 2.0f);
    EXPECT_TRUE (processor.presetManager->presetChanged);

    // Cleared again, because the first change left the flag set and the second check would pass by
    // itself.
    processor.presetManager->presetChanged = false;
    setValue (processor, IDs::paramVolume, -3.0f);
    EXPECT_TRUE (processor.presetManager->presetChanged);
}

//==============================================================================
class LiveSceneState : public PresetState
{
protected:
    /** A live-set file whose group 2, scene 3 recalls a preset with Voice 3. */
    juce::File writeLiveSet()
    {
        // Kept in a member so that tests can compare its path or delete it after the live set has
        // been written.
        preset = writePreset (
            "Scene", "<varnhold><PARAM id=\"paramVolume\" value=\"0.0\"/><PARAM id=\"paramVoice\" value=\"2\"/></varnhold>");
        // A separate model writes the file, so the processor's own one stays untouched until a
        // test loads the set.
        juce::LiveModel set { vh::platform::ProductIdentity::thisPlugin(), "qsrliveset", temp.folders() };
        set.groups[2]->scenes[3]->preset = preset;
        set.groups[2]->description = "Two";
        const auto file = temp.file ("sets/Show.qsrliveset");
        EXPECT_TRUE (set.saveToFile (file));
        return file;
    }

    // The path goes into the XML without escaping, so it must not contain a quote, an ampersand or
    // an opening angle bracket. The voice is stored as index 0, which differs from the 2 in the
    // scene's preset and so shows whether that preset was loaded.
    std::string stateWithLiveSet (const juce::String& liveSetPath, int group, int scene)
    {
        return "<varnhold><PARAM id=\"paramVolume\" value=\"0.0\"/><PARAM id=\"paramVoice\" value=\"0\"/><PARAM id=\"additional_data\" last_live_set_file=\""
               + liveSetPath.toStdString() + "\" paramSceneGroup=\"" + std::to_string (group) + "\" paramScene=\""
               + std::to_string (scene) + "\"/></varnhold>";
    }

    // Empty until writeLiveSet has run.
    juce::File preset;
};

TEST_F (LiveSceneState, RestoreReloadsTheLiveSetAndReselectsTheSceneWithoutLoadingItsPreset)
{
    const auto file = writeLiveSet();
    const auto currentBefore = processor.presetManager->currentPresetPath.get();

    // Group 2 and scene 3 are the ones writeLiveSet fills. The restored parameters already hold
    // the session's sound, so selecting the scene must not load its preset over them.
    restore (processor, chunkOf (stateWithLiveSet (file.getFullPathName(), 2, 3)));

    EXPECT_EQ (processor.liveModel->currentFile, file);
    EXPECT_EQ (processor.liveModel->groups[2]->description, "Two");
    EXPECT_EQ (processor.liveModel->activeGroup, 2);
    EXPECT_EQ (processor.liveModel->activeScene, 3);
    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 0.0f); // the scene's preset was not loaded
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), currentBefore);

    const auto saved = textOf (save (processor));
    EXPECT_NE (saved.find ("paramScene=\"3\""), std::string::npos) << saved;
    EXPECT_NE (saved.find ("paramSceneGroup=\"2\""), std::string::npos) << saved;
    EXPECT_NE (saved.find ("last_live_set_file=\"" + file.getFullPathName().toStdString() + "\""), std::string::npos);
}

TEST_F (LiveSceneState, RelativeLiveSetPathLoadsNothing)
{
    const auto file = writeLiveSet();
    const auto previous = juce::File::getCurrentWorkingDirectory();
    // From here the relative path would lead to the real file, so an empty result shows that the
    // path was refused, not that nothing was found.
    temp.path().setAsCurrentWorkingDirectory();

    restore (processor, chunkOf (stateWithLiveSet ("sets/Show.qsrliveset", 2, 3)));
    // The working directory belongs to the whole process, so it is put back before the checks.
    previous.setAsCurrentWorkingDirectory();

    EXPECT_EQ (processor.liveModel->currentFile, juce::File());
    EXPECT_EQ (processor.liveModel->activeScene, -1);
}

class RestoredLiveSetPath : public LiveSceneState, public ::testing::WithParamInterface<StoredPathCase>
{};

TEST_P (RestoredLiveSetPath, IsReadOnlyWhenAbsoluteWithoutDotSegments)
{
    const auto file = writeLiveSet();
    // The stored path is put together as text and goes into the state like that, since passing it
    // through juce::File first could already remove the dot segments under test.
    const auto stored =
        juce::String (GetParam().path).replace ("$T", temp.path().getFullPathName()).replace ("$F", file.getFileName());
    // For an accepted path the live set is copied to exactly that place, so the restore has a file
    // to read there.
    if (GetParam().taken)
        ASSERT_TRUE (juce::File (stored).getParentDirectory().createDirectory() && file.copyFileTo (juce::File (stored)));

    // Read from the model and not assumed, so the check for refused paths does not depend on what
    // a new group is called.
    const auto descriptionBefore = processor.liveModel->groups[2]->description;

    // Where JUCE would take a path whose dot segments lead out of the root.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    file.getParentDirectory().setAsCurrentWorkingDirectory();
    restore (processor, chunkOf (stateWithLiveSet (stored, 2, 3)));
    previous.setAsCurrentWorkingDirectory();

    if (GetParam().taken)
    {
        // Compared as text with the stored path, so a path that was changed on the way would be
        // noticed.
        EXPECT_EQ (processor.liveModel->currentFile.getFullPathName(), stored);
        EXPECT_EQ (processor.liveModel->activeScene, 3);
    }
    else
    {
        // A refused path must leave no trace: no current file, the group's description as it was,
        // and no scene selected even though the state names one.
        EXPECT_EQ (processor.liveModel->currentFile, juce::File());
        EXPECT_EQ (processor.liveModel->groups[2]->description, descriptionBefore);
        EXPECT_EQ (processor.liveModel->activeScene, -1);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, RestoredLiveSetPath, ::testing::ValuesIn (dotSegmentPathCases()), [] (const auto& info) {
    return std::string (info.param.name);
});

TEST_F (LiveSceneState, SceneWhosePresetIsGoneLeavesTheSelection)
{
    const auto file = writeLiveSet();
    // Deleted after the set was saved, so the set still loads and its scene points to a preset
    // that is gone.
    preset.deleteFile();

    restore (processor, chunkOf (stateWithLiveSet (file.getFullPathName(), 2, 3)));
    EXPECT_EQ (processor.liveModel->currentFile, file);
    // The group stays at 0 and does not move to the stored 2: when the scene cannot be selected,
    // its group is not selected either.
    EXPECT_EQ (processor.liveModel->activeGroup, 0);
    EXPECT_EQ (processor.liveModel->activeScene, -1);
}

TEST_F (LiveSceneState, SelectingASceneWithNotificationLoadsItsPreset)
{
    processor.liveModel->loadFromFile (writeLiveSet());
    // The counterpart to the restore tests: with the third argument true the selection reaches the
    // processor, which loads the scene's preset. The voice goes to index 2, and the manager and
    // the processor both take the preset's path.
    processor.liveModel->selectScene (2, 3, true, false);

    EXPECT_FLOAT_EQ (valueOf (processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor.presetManager->currentPresetPath.get(), preset.getFullPathName());
    EXPECT_EQ (processor.presetPath, preset.getFullPathName());
}
} // namespace
