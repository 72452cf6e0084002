// The frame's MIDI handling: mapping dispatch, live actions and MIDI learn.
#include "tests/processor/StateFixtures.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace vh::test;
using juce::QSRMidiMapping;

using vh::test::mapping;

// MIDI messages are sent to a real processor as one block, and the tests check which mappings act
// on them. Parameter changes take effect inside handleMidiEvents, while scene, group and preset
// changes are posted and need runMessageThread before they show. Many tests therefore check the
// state twice, before and after pumping. The learn tests arm the processor first, then check that
// a suitable message fills in the blank mapping and adds it to the list.
constexpr int parameter = 1, liveAction = 2, presetLoad = 3;
constexpr int controller = 1, programChange = 2, note = 3;

// The helpers use different channels on purpose of no single test, yet a note-off on channel 2
// must release a note started on channel 1, so matching goes by number and not by channel.
juce::MidiMessage noteOn (int n, int velocity) { return juce::MidiMessage::noteOn (1, n, (juce::uint8) velocity); }
juce::MidiMessage noteOff (int n) { return juce::MidiMessage::noteOff (2, n); }
juce::MidiMessage cc (int number, int value) { return juce::MidiMessage::controllerEvent (3, number, value); }
juce::MidiMessage program (int p) { return juce::MidiMessage::programChange (4, p); }

class Dispatch : public ::testing::Test
{
protected:
    void add (const QSRMidiMapping& m) { processor->midiMappingsModel->addMapping (m, true); }

    // Sends all messages in one block. Each gets the next sample position, so they are handled in
    // the order written.
    void send (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        int position = 0;
        for (const auto& m : messages)
            midi.addEvent (m, position++);
        processor->handleMidiEvents (midi);
    }

    /** Normalised value of a parameter. */
    float normalised (const juce::Identifier& id) { return processor->parameterTree.getParameter (id.toString())->getValue(); }

    void setNormalised (const juce::Identifier& id, float v)
    {
        processor->parameterTree.getParameter (id.toString())->setValueNotifyingHost (v);
    }

    // Runs the calls that the dispatch has posted; until then they stay pending.
    static void runMessageThread() { pumpMessagesFor (30); }

    /** A preset file that selects Voice 3. */
    juce::File voiceThreePreset()
    {
        const auto file = temp.file ("presets/Three.qsrpreset");
        file.getParentDirectory().createDirectory();
        // The stored voice is zero-based and not normalised: value 2 is Voice 3, and the tests
        // read it back as 2.0.
        file.replaceWithText (
            "<varnhold><PARAM id=\"paramVolume\" value=\"0.0\"/><PARAM id=\"paramVoice\" value=\"2\"/></varnhold>");
        return file;
    }

    // Copies the mappings out in list order, so a test can compare contents and order in one step.
    std::vector<QSRMidiMapping> list()
    {
        std::vector<QSRMidiMapping> result;
        for (const auto* m : processor->midiMappingsModel->mappings)
            result.push_back (*m);
        return result;
    }

    // The member order matters: the processor is built from the folders of temp and is destroyed
    // before them.
    TempFolder temp;
    std::unique_ptr<FrameProcessor> processor = std::make_unique<FrameProcessor> (temp.folders());
    // Refers into the processor, so it must not be used after processor.reset().
    juce::LiveModel& live = *processor->liveModel;
};

struct ValueCase
{
    const char* name;
    // -1 takes the value from the message; 0 or more replaces it.
    int customValue;
    int messageValue;
    float expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo (const ValueCase& c, std::ostream* os) { *os << c.name; }

class ControllerValues : public Dispatch, public ::testing::WithParamInterface<ValueCase>
{};

TEST_P (ControllerValues, ReachTheParameterNormalisedBy126)
{
    add (mapping (parameter, controller, "paramVolume", 7, GetParam().customValue));
    // None of the expected results is 0.25, so a mapping that does nothing fails in every row.
    setNormalised (IDs::paramVolume, 0.25f);
    send ({ cc (7, GetParam().messageValue) });
    EXPECT_NEAR (normalised (IDs::paramVolume), GetParam().expected, 1e-3);
}

// Message values are divided by 126, so 63 gives 0.5 and 127 gives 1.008, which is clamped to 1. A
// custom value is not divided: 1 means the top, not 1/126, and 50 is clamped to 1.
INSTANTIATE_TEST_SUITE_P (Table,
                          ControllerValues,
                          ::testing::Values (ValueCase { "Value63IsHalf", -1, 63, 0.5f },
                                             ValueCase { "Value126IsTheTop", -1, 126, 1.0f },
                                             ValueCase { "Value127IsTheTop", -1, 127, 1.0f },
                                             ValueCase { "Value0IsTheBottom", -1, 0, 0.0f },
                                             ValueCase { "CustomZeroAlwaysSetsZero", 0, 127, 0.0f },
                                             ValueCase { "CustomOneSetsTheTop", 1, 5, 1.0f },
                                             ValueCase { "LargeCustomValueIsClamped", 50, 5, 1.0f }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (Dispatch, OnlyTheLastControllerMappingInTheListRuns)
{
    add (mapping (parameter, controller, "paramVolume", 7));
    add (mapping (parameter, controller, "paramVoice", 7));
    // A known start value, so that the earlier mapping is seen to have been skipped and not just
    // overridden.
    setNormalised (IDs::paramVolume, 0.25f);

    send ({ cc (7, 126) });
    EXPECT_FLOAT_EQ (normalised (IDs::paramVoice), 1.0f);
    EXPECT_FLOAT_EQ (normalised (IDs::paramVolume), 0.25f);
}

TEST_F (Dispatch, EveryNoteMappingRunsInListOrder)
{
    // The scene needs a preset whose voice differs from the initial one, so that loading it can be
    // seen.
    live.groups[0]->scenes[4]->preset = voiceThreePreset();
    add (mapping (parameter, note, "paramVolume", 60));
    add (mapping (liveAction, note, "liveScene", 60, 4));
    add (mapping (parameter, note, "paramVolume", 61)); // another note

    // Both mappings of note 60 must run, unlike controller mappings, where the last one wins.
    // Velocity 63 sets the volume to 63/126 = 0.5 at once.
    send ({ noteOn (60, 63) });
    EXPECT_NEAR (normalised (IDs::paramVolume), 0.5f, 1e-3);
    EXPECT_EQ (live.activeScene, -1); // the scene is selected on the message thread

    runMessageThread();
    EXPECT_EQ (live.activeScene, 4);
    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 2.0f); // its preset was loaded
}

struct MomentaryCase
{
    const char* name;
    bool momentary;
    // Sent in a block of its own after the press, so the momentary state has to survive from one
    // block to the next.
    juce::MidiMessage release;
    float afterRelease;
};

void PrintTo (const MomentaryCase& c, std::ostream* os) { *os << c.name; }

class MomentaryNotes : public Dispatch, public ::testing::WithParamInterface<MomentaryCase>
{};

TEST_P (MomentaryNotes, FallBackToZeroOnRelease)
{
    add (mapping (parameter, note, "paramVolume", 40, -1, GetParam().momentary));
    send ({ noteOn (40, 63) });
    // The press must have worked first, or a zero after the release would prove nothing.
    ASSERT_NEAR (normalised (IDs::paramVolume), 0.5f, 1e-3);

    send ({ GetParam().release });
    EXPECT_NEAR (normalised (IDs::paramVolume), GetParam().afterRelease, 1e-3);
}

// A note-on with velocity 0 counts as a release. A release of note 41 leaves note 40 held, and a
// mapping that is not momentary keeps 0.5 after its own release.
INSTANTIATE_TEST_SUITE_P (Table,
                          MomentaryNotes,
                          ::testing::Values (MomentaryCase { "NoteOff", true, noteOff (40), 0.0f },
                                             MomentaryCase { "NoteOnWithVelocityZero", true, noteOn (40, 0), 0.0f },
                                             MomentaryCase { "OtherNoteOff", true, noteOff (41), 0.5f },
                                             MomentaryCase { "NotMomentary", false, noteOff (40), 0.5f }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (Dispatch, TargetsThatDoNotFitTheSignalChangeNothing)
{
    const auto preset = voiceThreePreset();
    // A program change cannot drive a parameter, and on the next line a controller cannot load a
    // preset. The other mappings name an unknown parameter or type, and the pitch wheel message
    // has no mapping at all.
    add (mapping (parameter, programChange, "paramVoice", 5, 1));
    add (mapping (presetLoad, controller, preset.getFullPathName(), 7));
    add (mapping (parameter, controller, "noSuchParameter", 8));
    add (mapping (parameter, note, "noSuchParameter", 50));
    add (mapping (7, note, "paramVoice", 51)); // unknown type

    send ({ program (5), cc (7, 100), cc (8, 100), noteOn (50, 100), noteOn (51, 100), juce::MidiMessage::pitchWheel (1, 9000) });
    // Pumped before the checks, so that a preset load posted by mistake would have run by then.
    runMessageThread();

    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 0.0f);
    EXPECT_NEAR (valueOf (*processor, IDs::paramVolume), 0.0f, 1e-4);
    // The preset also sets the volume to 0, so only the voice and this path can reveal that it was
    // loaded.
    EXPECT_NE (processor->presetManager->currentPresetPath.get(), preset.getFullPathName());
}

TEST_F (Dispatch, NoteMappedToAPresetLoadsItOnTheMessageThread)
{
    const auto preset = voiceThreePreset();
    add (mapping (presetLoad, note, preset.getFullPathName(), 36));

    send ({ noteOn (36, 100) });
    // The audio side only posts the load, so the voice is unchanged when handleMidiEvents returns.
    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 0.0f);

    runMessageThread();
    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 2.0f);
    EXPECT_EQ (processor->presetManager->currentPresetPath.get(), preset.getFullPathName());
}

TEST_F (Dispatch, PresetMappingWithARelativePathLoadsNothing)
{
    voiceThreePreset();
    const auto previous = juce::File::getCurrentWorkingDirectory();
    // From this folder the relative path leads to the existing preset, so the load has to be
    // refused for the form of the path and not for a missing file.
    temp.path().setAsCurrentWorkingDirectory();
    add (mapping (presetLoad, note, "presets/Three.qsrpreset", 36));

    send ({ noteOn (36, 100) });
    runMessageThread();
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    previous.setAsCurrentWorkingDirectory();

    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 0.0f);
}

TEST_F (Dispatch, DoesNotChangeTheBuffer)
{
    add (mapping (parameter, controller, "paramVolume", 7));
    juce::MidiBuffer midi;
    midi.addEvent (cc (7, 10), 0);
    midi.addEvent (noteOn (60, 10), 5);
    // Called directly, because send() keeps its buffer to itself. One event is mapped and one is
    // not, and both must still be there afterwards.
    processor->handleMidiEvents (midi);
    EXPECT_EQ (midi.getNumEvents(), 2);
}

//==============================================================================
struct GroupCase
{
    const char* name;
    const char* action;
    int shownBefore;
    int shownAfter;
    // -1 when the shown group is not the active one, so no scene is marked.
    int shownSceneAfter;
};

void PrintTo (const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupBrowsing : public Dispatch, public ::testing::WithParamInterface<GroupCase>
{};

TEST_P (GroupBrowsing, MovesTheShownGroupWithinTheBoard)
{
    live.groups[4]->scenes[2]->preset = voiceThreePreset();
    // Makes scene 2 of group 4 active. Browsing may change what is shown but must leave this
    // selection alone.
    live.selectScene (4, 2, false, false);
    // Written straight to the field, so shownScene keeps the 2 from the selection until an action
    // works it out again.
    live.shownGroup = GetParam().shownBefore;
    add (mapping (liveAction, controller, GetParam().action, 20));

    send ({ cc (20, 127) });
    EXPECT_EQ (live.shownGroup, GetParam().shownBefore); // moved on the message thread
    runMessageThread();

    EXPECT_EQ (live.shownGroup, GetParam().shownAfter);
    EXPECT_EQ (live.shownScene, GetParam().shownSceneAfter);
    EXPECT_EQ (live.activeGroup, 4);
    EXPECT_EQ (live.activeScene, 2);
}

// Groups run from 0 to 9 and do not wrap. At 9 the group stays, yet the shown scene is still
// updated from 2 to -1. The unknown action leaves even that alone, so its row keeps 2 although
// group 6 is shown.
INSTANTIATE_TEST_SUITE_P (Table,
                          GroupBrowsing,
                          ::testing::Values (GroupCase { "NextStopsAtNine", "liveNextGroup", 9, 9, -1 },
                                             GroupCase { "PreviousStopsAtZero", "livePrevGroup", 0, 0, -1 },
                                             GroupCase { "ArrivingOnTheActiveGroupShowsItsScene", "liveNextGroup", 3, 4, 2 },
                                             GroupCase { "LeavingItShowsNone", "livePrevGroup", 4, 3, -1 },
                                             GroupCase { "UnknownActionDoesNothing", "liveSomething", 6, 6, 2 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (Dispatch, NextGroupThenSceneInOneBlockSelectsTheSceneInTheNewGroup)
{
    live.groups[1]->scenes[5]->preset = voiceThreePreset();
    add (mapping (liveAction, programChange, "liveNextGroup", 1));
    add (mapping (liveAction, programChange, "liveScene", 2, 5));

    // The scene call must use the group as it is when the call runs. If the group were read during
    // dispatch it would still be 0, and the scene would be chosen in the wrong group.
    send ({ program (1), program (2) });
    runMessageThread();

    EXPECT_EQ (live.activeGroup, 1);
    EXPECT_EQ (live.activeScene, 5);
    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 2.0f);
}

TEST_F (Dispatch, TheActiveSceneNumberInAnotherGroupIsSelectedAfterAGroupChange)
{
    const auto three = voiceThreePreset();
    live.groups[1]->scenes[5]->preset = three;
    // Both groups have a preset in scene 5, with voice 1 here and voice 2 in group 1, so the
    // result tells which one was loaded.
    live.groups[0]->scenes[5]->preset = three.getSiblingFile ("Other.qsrpreset");
    live.groups[0]->scenes[5]->preset.replaceWithText ("<varnhold><PARAM id=\"paramVoice\" value=\"1\"/></varnhold>");
    // Scene 5 is now active in group 0. Comparing the scene number alone would take the later
    // request for scene 5 as already done and skip the load.
    live.selectScene (0, 5, false, false);
    add (mapping (liveAction, programChange, "liveNextGroup", 1));
    add (mapping (liveAction, programChange, "liveScene", 2, 5));

    send ({ program (1), program (2) });
    runMessageThread();

    EXPECT_EQ (live.activeGroup, 1);
    EXPECT_EQ (live.activeScene, 5);
    EXPECT_EQ (processor->presetManager->currentPresetPath.get(), three.getFullPathName()); // the listener was told
    EXPECT_FLOAT_EQ (valueOf (*processor, IDs::paramVoice), 2.0f);
}

TEST_F (Dispatch, PostedCallsAreDroppedOnceTheProcessorIsGone)
{
    const auto preset = voiceThreePreset();
    live.groups[0]->scenes[1]->preset = preset;
    // One note triggers three mappings, so a preset load, a scene selection and a group step are
    // all pending when the processor goes.
    add (mapping (presetLoad, note, preset.getFullPathName(), 36));
    add (mapping (liveAction, note, "liveScene", 36, 1));
    add (mapping (liveAction, note, "liveNextGroup", 36));

    send ({ noteOn (36, 100) });
    processor.reset();
    runMessageThread(); // would touch the deleted processor
    SUCCEED();
}

//==============================================================================
class MidiLearn : public Dispatch
{
protected:
    // Puts the processor into learn mode. The active flag is set last, because it tells the audio
    // side that the mapping and both options are ready to use.
    void arm (const QSRMidiMapping& m, bool replaces = false, bool noteSetsOne = false)
    {
        processor->midiLearnMapping = m;
        processor->midiLearnReplacesExisting = replaces;
        processor->midiLearnNoteSetsOne = noteSetsOne;
        processor->midiLearnActive = true;
    }
};

TEST_F (MidiLearn, IgnoresWhatItCannotLearnThenCapturesAController)
{
    add (mapping (parameter, note, "paramVoice", 60));
    // Signal 0 and number -1 are the blanks that the capture fills in.
    arm (mapping (parameter, 0, "paramVolume", -1));

    send ({ juce::MidiMessage::pitchWheel (1, 100), noteOff (50), juce::MidiMessage::channelPressureChange (1, 3) });
    EXPECT_TRUE (processor->midiLearnActive);
    EXPECT_EQ (list().size(), 1u);

    // One block covers capture and dispatch: controller 74 is learned, note 60 sets the voice to
    // 126/126 = 1, and the second controller message already acts through the new mapping and
    // gives 63/126 = 0.5.
    send ({ cc (74, 126), noteOn (60, 126), cc (74, 63) });

    EXPECT_FALSE (processor->midiLearnActive);
    EXPECT_EQ (list(),
               (std::vector<QSRMidiMapping> { mapping (parameter, note, "paramVoice", 60),
                                              mapping (parameter, controller, "paramVolume", 74) }));
    // The capture is written back to midiLearnMapping as well as being added to the list.
    EXPECT_EQ (processor->midiLearnMapping.signal, controller);
    EXPECT_EQ (processor->midiLearnMapping.number, 74);
    EXPECT_FLOAT_EQ (normalised (IDs::paramVoice), 1.0f);    // the note after the capture was dispatched
    EXPECT_NEAR (normalised (IDs::paramVolume), 0.5f, 1e-3); // and so was the learned controller
}

TEST_F (MidiLearn, ProgramChangesAreLearnedOnlyForLiveActions)
{
    arm (mapping (parameter, 0, "paramVolume", -1));
    // The program change is not used up as a failed attempt: learning stays armed and the list
    // stays empty.
    send ({ program (9) });
    EXPECT_TRUE (processor->midiLearnActive);
    EXPECT_TRUE (list().empty());

    arm (mapping (liveAction, 0, "liveNextGroup", -1));
    send ({ program (9) });
    EXPECT_FALSE (processor->midiLearnActive);
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (liveAction, programChange, "liveNextGroup", 9) }));
}

TEST_F (MidiLearn, ReplacingRemovesTheParametersOtherMappingsFirst)
{
    add (mapping (parameter, controller, "paramVolume", 7));
    // Has the same target text but is a live action, so replacing must not remove it.
    add (mapping (liveAction, controller, "paramVolume", 9));
    add (mapping (parameter, note, "paramVolume", 40));
    add (mapping (parameter, controller, "paramVoice", 8));
    // Replacing drops the two parameter mappings for paramVolume, on controller 7 and note 40. The
    // new one goes to the end of the list, with custom value 1 because noteSetsOne is set.
    arm (mapping (parameter, 0, "paramVolume", -1), true, true);

    send ({ noteOn (61, 90) });

    EXPECT_EQ (list(),
               (std::vector<QSRMidiMapping> { mapping (liveAction, controller, "paramVolume", 9),
                                              mapping (parameter, controller, "paramVoice", 8),
                                              mapping (parameter, note, "paramVolume", 61, 1) }));
}

TEST_F (MidiLearn, ReplacingLeavesNoOldControllerDrivingTheParameter)
{
    add (mapping (parameter, controller, "paramVolume", 7));
    add (mapping (parameter, controller, "paramVolume", 8));
    add (mapping (parameter, note, "paramVolume", 40));
    arm (mapping (parameter, 0, "paramVolume", -1), true);

    send ({ cc (74, 0) });
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (parameter, controller, "paramVolume", 74) }));

    setNormalised (IDs::paramVolume, 0.25f);
    // Any old mapping left behind would move the volume from 0.25 to 126/126 = 1.
    send ({ cc (7, 126), cc (8, 126), noteOn (40, 126) });
    EXPECT_FLOAT_EQ (normalised (IDs::paramVolume), 0.25f);
}

TEST_F (MidiLearn, CapturedNoteKeepsTheValueFromTheMessageUnlessAskedOtherwise)
{
    arm (mapping (parameter, 0, "paramVolume", -1));
    send ({ noteOn (61, 90) });
    // The custom value stays -1, so later presses set the parameter from their velocity.
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (parameter, note, "paramVolume", 61, -1) }));
}

// Threads* suites run under ThreadSanitizer too.
using ThreadsMidiLearn = MidiLearn;

TEST_F (ThreadsMidiLearn, PublishesTheCaptureToTheEditorAcrossThreads)
{
    arm (mapping (parameter, 0, "paramVoice", -1));

    std::thread audio ([this] {
        // Plays the audio thread: the blocks are empty except the fourth, which carries the
        // controller message, and the loop ends once the capture clears the flag.
        for (int block = 0; block < 50 && processor->midiLearnActive.load(); ++block)
        {
            juce::MidiBuffer midi;
            if (block == 3)
                midi.addEvent (cc (21, 5), 0);
            processor->handleMidiEvents (midi);
        }
    });

    // The test thread plays the editor and watches nothing but the flag.
    while (processor->midiLearnActive.load())
        std::this_thread::yield();

    // Read before the join on purpose. Only the cleared flag orders these reads after the writes,
    // so the capture must be complete before the flag is cleared.
    EXPECT_EQ (processor->midiLearnMapping.signal, controller);
    EXPECT_EQ (processor->midiLearnMapping.number, 21);
    audio.join();
}
} // namespace
