// The pad board: where a press lands, what a pad posts, the link areas and the
// voice buttons with the "Voice" parameter on any thread.
#include "processor/SharedConstants.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/support/MessagePump.h"

#include <optional>
#include <thread>

namespace
{
/** Every MIDI event the pads posted since the last call. */
std::vector<juce::MidiMessage> takePosted (juce::MidiKeyboardState& state)
{
    juce::MidiBuffer buffer;
    state.processNextMidiBuffer (buffer, 0, 512, true);
    std::vector<juce::MidiMessage> messages;
    for (const auto metadata : buffer)
        messages.push_back (metadata.getMessage());
    return messages;
}

struct PressCase
{
    const char* name;
    juce::Point<int> at;
    bool rightButton;
    std::optional<int> note;
    std::optional<int> link;
};

void PrintTo (const PressCase& c, std::ostream* os) { *os << c.name; }

class BoardPress : public vh::test::EditorFixture, public ::testing::WithParamInterface<PressCase>
{};

TEST_P (BoardPress, PlaysThePadOrOpensTheLinkUnderThePoint)
{
    const auto& c = GetParam();
    auto& board = openEditor().board;
    takePosted (processor->keyboardState);

    vh::test::pressAt (
        board, c.at, c.rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);

    const auto posted = takePosted (processor->keyboardState);
    if (c.note.has_value())
    {
        // Exactly one note-on, channel 1, full velocity, and no note-off.
        ASSERT_EQ (posted.size(), 1u);
        EXPECT_TRUE (posted[0].isNoteOn());
        EXPECT_EQ (posted[0].getChannel(), 1);
        EXPECT_EQ (posted[0].getNoteNumber(), *c.note);
        EXPECT_FLOAT_EQ (posted[0].getFloatVelocity(), 1.0f);
    }
    else
    {
        EXPECT_TRUE (posted.empty());
    }

    if (c.link.has_value())
    {
        ASSERT_EQ (services.openedUrls.size(), 1u);
        EXPECT_EQ (services.openedUrls[0].toString (false), vh::MainComponent::linkAddresses[(size_t) *c.link]);
    }
    else
    {
        EXPECT_TRUE (services.openedUrls.empty());
    }

    // The press never lights a pad: only a sounding voice does.
    for (auto* pad : board.kits)
        EXPECT_FALSE (pad->pressed);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    BoardPress,
    ::testing::Values (PressCase { "FirstPad", { 130, 360 }, false, 36, std::nullopt },
                       PressCase { "LastReaction", { 1000, 900 }, false, 55, std::nullopt },
                       PressCase { "RightClickPlaysLikeALeftClick", { 130, 360 }, true, 36, std::nullopt },
                       PressCase { "GapBetweenTheFirstColumns", { 300, 400 }, false, std::nullopt, std::nullopt },
                       PressCase { "GapBeforeTheReactions", { 900, 400 }, false, std::nullopt, std::nullopt },
                       PressCase { "OverlapOfRowsOneAndTwoGoesToTheLaterPad", { 130, 517 }, false, 40, std::nullopt },
                       PressCase { "FirstRowAboveTheOverlap", { 130, 515 }, false, 36, std::nullopt },
                       PressCase { "OverlapOfRowsTwoAndThree", { 330, 679 }, false, 45, std::nullopt },
                       PressCase { "OverlapOfRowsThreeAndFour", { 720, 842 }, false, 51, std::nullopt },
                       PressCase { "OverlapInTheReactionColumn", { 1000, 517 }, false, 53, std::nullopt },
                       PressCase { "VoiceButtonIsNoPad", { 200, 300 }, false, std::nullopt, std::nullopt },
                       PressCase { "LinkAreaTopLeftCornerIsInside", { 330, 1015 }, false, std::nullopt, 0 },
                       PressCase { "LinkAreaRightEdgeIsOutside", { 465, 1015 }, false, std::nullopt, std::nullopt },
                       PressCase { "LinkAreaLastColumnIsInside", { 464, 1114 }, false, std::nullopt, 0 },
                       PressCase { "SecondLinkBottomRow", { 533, 1114 }, false, std::nullopt, 1 },
                       PressCase { "LinkAreaBottomEdgeIsOutside", { 533, 1115 }, false, std::nullopt, std::nullopt },
                       PressCase { "ThirdLinkByRightClick", { 800, 1050 }, true, std::nullopt, 2 },
                       PressCase { "LinkAreaLeftOfTheFirst", { 329, 1050 }, false, std::nullopt, std::nullopt },
                       PressCase { "BackgroundElsewhere", { 50, 50 }, false, std::nullopt, std::nullopt }),
    [] (const auto& info) { return std::string (info.param.name); });

using Pads = vh::test::EditorFixture;

TEST_F (Pads, EachPostsItsOwnNoteOnMouseDownAndNothingOnMouseUp)
{
    auto& board = openEditor().board;
    takePosted (processor->keyboardState);

    for (auto* pad : board.kits)
    {
        pad->mouseDown (vh::test::mouseEventAt (*pad, { 80.0f, 80.0f }));
        pad->mouseUp (vh::test::mouseEventAt (*pad, { 80.0f, 80.0f }));
        const auto posted = takePosted (processor->keyboardState);
        ASSERT_EQ (posted.size(), 1u);
        EXPECT_EQ (posted[0].getNoteNumber(), pad->midiNote);
    }

    EXPECT_EQ (board.kits.front()->midiNote, 36);
    EXPECT_EQ (board.kits.back()->midiNote, 55);
}

/** Records what the host would see of the processor's parameters. */
struct HostView : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        gestures.push_back ("begin " + std::to_string (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        gestures.push_back ("end " + std::to_string (index));
    }

    std::vector<std::pair<int, float>> changes;
    std::vector<std::string> gestures;
};

class VoiceButtons : public vh::test::EditorFixture
{
protected:
    juce::RangedAudioParameter& voiceParameter() { return *processor->parameterTree.getParameter (IDs::paramVoice.toString()); }

    std::array<bool, 3> toggles()
    {
        auto& board = editor->board;
        return { board.voiceButton1.getToggleState(), board.voiceButton2.getToggleState(), board.voiceButton3.getToggleState() };
    }

    void click (juce::QSRImageButton& button)
    {
        // Triggered on mouse-down.
        auto& asComponent = static_cast<juce::Component&> (button);
        asComponent.mouseDown (vh::test::mouseEventAt (button, { 20.0f, 20.0f }));
        asComponent.mouseUp (vh::test::mouseEventAt (button, { 20.0f, 20.0f }));
    }

    void setVoiceOnAnotherThread (int voice)
    {
        std::thread other (
            [this, voice] { voiceParameter().setValueNotifyingHost (voiceParameter().convertTo0to1 ((float) voice)); });
        other.join();
    }
};

TEST_F (VoiceButtons, SetTheParameterWithAGestureThatTheHostAndTheUndoManagerSee)
{
    auto& editor = openEditor();
    EXPECT_EQ (toggles(), (std::array<bool, 3> { true, false, false }));

    HostView host;
    processor->addListener (&host);
    const auto index = voiceParameter().getParameterIndex();
    processor->undoManager.clearUndoHistory();

    click (editor.board.voiceButton2);

    EXPECT_EQ (processor->engine.currentVoice.load(), 1);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ (host.gestures, (std::vector<std::string> { "begin " + std::to_string (index), "end " + std::to_string (index) }));
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, index);
    EXPECT_FLOAT_EQ (host.changes[0].second, 0.5f);

    // The tree, and with it the undo manager, follow on the tree's next flush.
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return processor->undoManager.canUndo(); }));
    EXPECT_EQ ((int) processor->parameterTree.getParameterAsValue (IDs::paramVoice.toString()).getValue(), 1);

    // The selected voice again: the same value, the toggles as they were.
    click (editor.board.voiceButton2);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, true, false }));

    click (editor.board.voiceButton3);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, true }));
    processor->removeListener (&host);
}

TEST_F (VoiceButtons, FollowAChangeFromAnotherThreadOnlyOnceTheMessageLoopRuns)
{
    openEditor();
    setVoiceOnAnotherThread (2);

    EXPECT_EQ (toggles(), (std::array<bool, 3> { true, false, false }));
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return toggles()[2]; }));
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, true }));
}

TEST_F (VoiceButtons, KeepTheLatestValueWhenSeveralChangesArePending)
{
    openEditor();
    setVoiceOnAnotherThread (2);
    setVoiceOnAnotherThread (1);
    vh::test::pumpMessagesFor (50);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, true, false }));

    // A change from another thread, then one on the message thread: the
    // pending hand-over must not bring the older value back.
    setVoiceOnAnotherThread (2);
    voiceParameter().setValueNotifyingHost (voiceParameter().convertTo0to1 (0.0f));
    vh::test::pumpMessagesFor (50);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { true, false, false }));
}

TEST_F (VoiceButtons, FollowAKeyswitchPlayedOnTheAudioThread)
{
    openEditor();
    processor->prepareToPlay (44100.0, 256);
    std::thread audio ([this] {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 14, 1.0f), 0);
        processor->processBlock (buffer, midi);
    });
    audio.join();

    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return toggles()[2]; }));
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, true }));
}

TEST_F (VoiceButtons, AnUpdatePendingWhileTheEditorIsDestroyedDoesNoHarm)
{
    openEditor();
    setVoiceOnAnotherThread (1);
    closeEditor();
    vh::test::pumpMessagesFor (50); // the hand-over must not reach the destroyed board

    // Reopened, the toggles are read from the parameter tree again, once it holds the change.
    ASSERT_TRUE (vh::test::pumpMessagesUntil (
        [this] { return (int) processor->parameterTree.getParameterAsValue (IDs::paramVoice.toString()).getValue() == 1; }));
    openEditor();
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, true, false }));
}

TEST_F (VoiceButtons, ShowTheVoiceJustSetThroughTheParameterWhenTheEditorOpensAtOnce)
{
    // As a keyswitch's hand-over, the host or the buttons set it, with no turn
    // of the message loop in between: the parameter tree has not followed yet.
    makeProcessor (services);
    for (const auto voice : { 2, 1, 0 })
    {
        voiceParameter().setValueNotifyingHost (voiceParameter().convertTo0to1 ((float) voice));
        openEditor();
        std::array<bool, 3> expected {};
        expected[(size_t) voice] = true;
        EXPECT_EQ (toggles(), expected) << "Voice " << voice + 1;
        closeEditor();
    }
}

TEST_F (VoiceButtons, AChangeAfterTheEditorHasClosedReachesNoBoard)
{
    openEditor();
    closeEditor();

    // On the message thread the parameter's listeners run at once; from
    // another thread they hand over. Under ASan, a board still listening fails.
    voiceParameter().setValueNotifyingHost (voiceParameter().convertTo0to1 (2.0f));
    setVoiceOnAnotherThread (1);
    vh::test::pumpMessagesFor (50);
    EXPECT_EQ (processor->engine.currentVoice.load(), 1);
}

TEST_F (VoiceButtons, TurnAllOffForAValueOutsideTheThreeVoices)
{
    auto& board = openEditor().board;
    board.parameterChanged (IDs::paramVoice.toString(), 3.0f);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, false }));
    board.parameterChanged (IDs::paramVolume.toString(), 1.0f); // another parameter: ignored
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, false }));
}
} // namespace
