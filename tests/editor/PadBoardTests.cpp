// The pad board: where a press lands, what a pad posts, the link areas and the
// voice buttons with the "Voice" parameter on any thread.
#include "processor/SharedConstants.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/support/MessagePump.h"

#include <BinaryData.h>

#include <optional>
#include <thread>

namespace
{
/** Every MIDI event the pads posted since the last call. */
std::vector<juce::MidiMessage> takePosted (juce::MidiKeyboardState& state)
{
    juce::MidiBuffer buffer;
    // The final true merges the events queued by the pads into the empty buffer and empties the
    // queue, so the next call sees only newer events. The 512 samples merely give the events
    // positions to be spread over.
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
    const char* link; // the page it opens, null for none
};

// The three link areas from left to right: the band's, the maker's and the
// partner company's web sites.
constexpr auto bandSite = "https://ostrelan.example/band";
constexpr auto makerSite = "https://ostrelan.example/";
constexpr auto partnerSite = "https://ostrelan.example/partner";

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

    if (c.link != nullptr)
    {
        ASSERT_EQ (services.openedUrls.size(), 1u);
        EXPECT_EQ (services.openedUrls[0].toString (false), c.link);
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
    ::testing::Values (PressCase { "FirstPad", { 130, 360 }, false, 36, nullptr },
                       PressCase { "LastReaction", { 1000, 900 }, false, 55, nullptr },
                       PressCase { "RightClickPlaysLikeALeftClick", { 130, 360 }, true, 36, nullptr },
                       PressCase { "GapBetweenTheFirstColumns", { 300, 400 }, false, std::nullopt, nullptr },
                       PressCase { "GapBeforeTheReactions", { 900, 400 }, false, std::nullopt, nullptr },
                       PressCase { "OverlapOfRowsOneAndTwoGoesToTheLaterPad", { 130, 517 }, false, 40, nullptr },
                       PressCase { "FirstRowAboveTheOverlap", { 130, 515 }, false, 36, nullptr },
                       PressCase { "OverlapOfRowsTwoAndThree", { 330, 679 }, false, 45, nullptr },
                       PressCase { "OverlapOfRowsThreeAndFour", { 720, 842 }, false, 51, nullptr },
                       PressCase { "OverlapInTheReactionColumn", { 1000, 517 }, false, 53, nullptr },
                       PressCase { "VoiceButtonIsNoPad", { 200, 300 }, false, std::nullopt, nullptr },
                       PressCase { "LinkAreaTopLeftCornerIsInside", { 330, 1015 }, false, std::nullopt, bandSite },
                       PressCase { "LinkAreaRightEdgeIsOutside", { 465, 1015 }, false, std::nullopt, nullptr },
                       PressCase { "LinkAreaLastColumnIsInside", { 464, 1114 }, false, std::nullopt, bandSite },
                       PressCase { "SecondLinkBottomRow", { 533, 1114 }, false, std::nullopt, makerSite },
                       PressCase { "LinkAreaBottomEdgeIsOutside", { 533, 1115 }, false, std::nullopt, nullptr },
                       PressCase { "ThirdLinkByRightClick", { 800, 1050 }, true, std::nullopt, partnerSite },
                       PressCase { "LinkAreaLeftOfTheFirst", { 329, 1050 }, false, std::nullopt, nullptr },
                       PressCase { "BackgroundElsewhere", { 50, 50 }, false, std::nullopt, nullptr }),
    [] (const auto& info) { return std::string (info.param.name); });

using Pads = vh::test::EditorFixture;

TEST_F (Pads, EachPostsItsOwnNoteOnMouseDownAndNothingOnMouseUp)
{
    auto& board = openEditor().board;
    takePosted (processor->keyboardState);

    for (auto* pad : board.kits)
    {
        // The pad's handlers are called directly, without the board's hit testing, so overlapping
        // neighbours cannot take the press.
        pad->mouseDown (vh::test::mouseEventAt (*pad, { 80.0f, 80.0f }));
        pad->mouseUp (vh::test::mouseEventAt (*pad, { 80.0f, 80.0f }));
        const auto posted = takePosted (processor->keyboardState);
        // The queue is read after the release, so a single event also proves that mouseUp posted
        // no note-off.
        ASSERT_EQ (posted.size(), 1u);
        EXPECT_EQ (posted[0].getNoteNumber(), pad->midiNote);
    }

    // The loop compares each pad with its own midiNote and would miss a shift of the whole range;
    // these fixed ends catch it.
    EXPECT_EQ (board.kits.front()->midiNote, 36);
    EXPECT_EQ (board.kits.back()->midiNote, 55);
}

/** Where `painted` differs from `expected` (same size), or empty when nowhere. */
std::optional<juce::Point<int>> firstDifference (const juce::Image& painted, const juce::Image& expected)
{
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            if (painted.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return juce::Point<int> { x, y };
    return std::nullopt;
}

TEST_F (Pads, PaintTheTopHalfOfTheirPictureWhileDarkAndTheBottomHalfWhileLit)
{
    auto& board = openEditor().board;
    ASSERT_EQ (board.kits.size(), 20u);

    for (size_t i = 0; i < board.kits.size(); ++i)
    {
        // Pads 1 to 16 show the instrument pictures, 17 to 20 the reactions.
        const auto name = i < 16 ? juce::String::formatted ("button_%02d_button_png", (int) i + 1)
                                 : juce::String::formatted ("reaction_%02d_button_png", (int) i - 15);
        SCOPED_TRACE (name);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);
        const auto picture = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (164, 328));
        const auto top = picture.getClippedImage ({ 0, 0, 164, 164 });
        const auto bottom = picture.getClippedImage ({ 0, 164, 164, 164 });

        auto& pad = *board.kits[i];
        ASSERT_EQ (pad.getBounds().getWidth(), 164);
        for (const auto lit : { false, true })
        {
            pad.pressed = lit;
            const auto painted = vh::test::snapshotOf (pad);
            EXPECT_EQ (firstDifference (painted, lit ? bottom : top), std::nullopt) << (lit ? "lit" : "dark");
        }
        pad.pressed = false;
    }
}

struct FitCase
{
    const char* name;
    juce::Rectangle<int> image; // the picture's size
    juce::Rectangle<int> pad;   // the pad's size
};

void PrintTo (const FitCase& c, std::ostream* os) { *os << c.name; }

class PadPictureFit : public ::testing::TestWithParam<FitCase>
{};

/** An opaque picture of 10-pixel cells, each a colour of its own. */
juce::Colour cellColour (int column, int row)
{
    return juce::Colour ((juce::uint8) (20 * column), (juce::uint8) (20 * row), 200);
}

TEST_P (PadPictureFit, CoversThePadCentredAtTheLargerOfTheTwoScales)
{
    const auto& c = GetParam();
    juce::Image picture (juce::Image::ARGB, c.image.getWidth(), c.image.getHeight(), false);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (x, y, cellColour (x / 10, y / 10));

    vh::KitComponent pad (36);
    pad.normalImage = picture;
    pad.setBounds (c.pad);
    const auto painted = vh::test::snapshotOf (pad);

    // Every pixel of the pad shows the picture (the pad is covered, never
    // letterboxed); where a pixel's centre maps well inside a cell, it has
    // that cell's colour (centred, scaled alike in both directions).
    const auto scale = juce::jmax ((double) c.pad.getWidth() / c.image.getWidth(),
                                   (double) c.pad.getHeight() / c.image.getHeight());
    const auto left = (c.pad.getWidth() - c.image.getWidth() * scale) / 2.0;
    const auto top = (c.pad.getHeight() - c.image.getHeight() * scale) / 2.0;
    int uncovered = 0, wrong = 0, checked = 0;
    for (int y = 0; y < c.pad.getHeight(); ++y)
        for (int x = 0; x < c.pad.getWidth(); ++x)
        {
            // The filter blends the picture's last pixels with what lies beyond,
            // so the pad's outermost pixels may be only partly covered.
            const auto colour = painted.getPixelAt (x, y);
            const auto border = x == 0 || y == 0 || x == c.pad.getWidth() - 1 || y == c.pad.getHeight() - 1;
            uncovered += ! border && colour.getAlpha() < 255 ? 1 : 0;

            const auto sourceX = (x + 0.5 - left) / scale, sourceY = (y + 0.5 - top) / scale;
            const auto insideCell = [] (double at) { return std::fmod (at, 10.0) > 2.0 && std::fmod (at, 10.0) < 8.0; };
            if (! insideCell (sourceX) || ! insideCell (sourceY))
                continue;

            ++checked;
            const auto expected = cellColour ((int) sourceX / 10, (int) sourceY / 10);
            wrong += std::abs (colour.getRed() - expected.getRed()) > 2 || std::abs (colour.getGreen() - expected.getGreen()) > 2
                         ? 1
                         : 0;
        }

    EXPECT_EQ (uncovered, 0);
    EXPECT_GT (checked, c.pad.getWidth() * c.pad.getHeight() / 4);
    EXPECT_EQ (wrong, 0);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          PadPictureFit,
                          ::testing::Values (FitCase { "SameSize", { 100, 100 }, { 100, 100 } },
                                             FitCase { "WiderPadCropsTopAndBottom", { 100, 100 }, { 200, 100 } },
                                             FitCase { "TallerPadCropsTheSides", { 100, 100 }, { 100, 300 } },
                                             FitCase { "WidePictureOnASquarePad", { 120, 80 }, { 164, 164 } },
                                             FitCase { "SmallerPad", { 160, 160 }, { 80, 60 } }),
                          [] (const auto& info) { return std::string (info.param.name); });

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

    // Reads the fixture's editor pointer, so an editor must be open when this is called.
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
    // This local reference hides the fixture's member of the same name; toggles() still goes
    // through the member.
    auto& editor = openEditor();
    EXPECT_EQ (toggles(), (std::array<bool, 3> { true, false, false }));

    HostView host;
    processor->addListener (&host);
    const auto index = voiceParameter().getParameterIndex();
    // With an empty history, canUndo can become true below only through a change made after this
    // point.
    processor->undoManager.clearUndoHistory();

    click (editor.board.voiceButton2);

    // No messages have been pumped yet: the engine, the toggles and the host all follow a click on
    // the message thread synchronously.
    EXPECT_EQ (processor->engine.currentVoice.load(), 1);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, true, false }));
    // The gesture has to be closed as well as opened, and each must happen once, so that a host
    // can record the click as one complete edit.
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
    // The listener lives on this test's stack and the processor outlives it, so it must be
    // detached before the test returns.
    processor->removeListener (&host);
}

TEST_F (VoiceButtons, FollowAChangeFromAnotherThreadOnlyOnceTheMessageLoopRuns)
{
    openEditor();
    setVoiceOnAnotherThread (2);

    // Components may be touched only on the message thread, so the buttons still show the first
    // voice although the parameter already holds the third.
    EXPECT_EQ (toggles(), (std::array<bool, 3> { true, false, false }));
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([this] { return toggles()[2]; }));
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, true }));
}

TEST_F (VoiceButtons, KeepTheLatestValueWhenSeveralChangesArePending)
{
    openEditor();
    setVoiceOnAnotherThread (2);
    setVoiceOnAnotherThread (1);
    // Both changes were made before this first pump, so the hand-over has to deliver voice 1, the
    // later of the two, and not stop at voice 2.
    vh::test::pumpMessagesFor (50);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, true, false }));

    // A change from another thread, then one on the message thread: the
    // pending hand-over must not bring the older value back.
    setVoiceOnAnotherThread (2);
    // This runs on the message thread and selects voice 0 while the hand-over for voice 2 is still
    // waiting.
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
    // The callback is called directly with a plain, not normalised, value. The voices are 0, 1 and
    // 2, so 3 matches none of the buttons and all of them go off.
    board.parameterChanged (IDs::paramVoice.toString(), 3.0f);
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, false }));
    // The value 1 would switch the second button on if the parameter's ID were not checked first.
    board.parameterChanged (IDs::paramVolume.toString(), 1.0f); // another parameter: ignored
    EXPECT_EQ (toggles(), (std::array<bool, 3> { false, false, false }));
}
} // namespace
