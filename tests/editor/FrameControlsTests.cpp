// The editor frame's controls and panels as the frame builds and wires them:
// slider set-up, MIDI learn from a slider's menu through the audio thread's
// capture and the overlay that the frame's timer shows meanwhile, parameter
// indices, the slider's hint area, and the panels' and tempo box's hand-overs
// to the processor.
#include "editor/VarnholdAudioProcessorEditor.h"
#include "processor/SharedConstants.h"
#include "tests/editor/SyntheticMouse.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using vh::test::SyntheticMouse;

/** The product processor with the frame's own MIDI handling, recording what
    the editor hands to its calibration and tempo hooks. */
struct RecordingProcessor : vh::test::FrameProcessor
{
    using FrameProcessor::FrameProcessor;

    // Counts the call in place of the inherited handling, so a test can tell one hand-over from
    // two.
    void calibrateInput() override { ++calibrations; }
    void tempoChanged (float tempo) override { tempos.push_back (tempo); }

    int calibrations = 0;
    std::vector<float> tempos;
};

class FrameControls : public ::testing::Test
{
protected:
    // Builds the processor as if the given plug-in format had loaded it, then its editor. `parent`
    // stands apart from the editor and hosts the controls that the tests set up themselves.
    void open (juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_Undefined)
    {
        // JUCE reads this setting while a processor is being constructed, so it must come before
        // `make_unique`. It is put back afterwards so that a processor created later does not
        // inherit the format.
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        processor = std::make_unique<RecordingProcessor> (temp.folders(), services);
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        // The caller owns the returned editor, and the fixture keeps it in `editor`. The processor
        // still remembers it as its active editor, which `TearDown` has to undo.
        editor.reset (dynamic_cast<VarnholdAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        parent.setSize (400, 400);
    }

    // The order matters: recorded menus go first, then the look-and-feel links, then the editor,
    // and the processor last because the editor works on it.
    void TearDown() override
    {
        services.menus.clear(); // the recorded menus point at the slider's menu look-and-feel
        // Detaches both components from the fixture's look-and-feel; JUCE expects that no
        // component still uses one when it is destroyed. The value editor needs its own call
        // because set-up gives it the look-and-feel separately.
        slider.valueEditor->setLookAndFeel (nullptr);
        slider.setLookAndFeel (nullptr);
        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());
        editor.reset();
        processor.reset();
    }

    // Looks the parameter up by its ID. The parameter tree owns the result, and it is valid while
    // `processor` lives.
    juce::AudioProcessorParameter* volume() const { return processor->parameterTree.getParameter (IDs::paramVolume.toString()); }

    /** The learn ended with Volume on controller 74, in the processor's learn
        mapping and as the model's only mapping. */
    void expectVolumeLearnedOnController74() const
    {
        const auto expected = vh::test::mapping (juce::QSRMidiMapping::parameterTarget,
                                                 juce::QSRMidiMapping::controllerSignal,
                                                 IDs::paramVolume.toString(),
                                                 74);
        EXPECT_EQ (processor->midiLearnMapping, expected);

        // The lock is needed because an audio thread may still be running `processBlock` when this
        // is called, as it is at the end of the overlay test.
        const juce::ScopedLock sl (processor->midiMappingsLock);
        // Stops here when the count is wrong, since the next line reads element 0.
        ASSERT_EQ (processor->midiMappingsModel->mappings.size(), 1);
        EXPECT_EQ (*processor->midiMappingsModel->mappings[0], expected);
    }

    // The folder and the services are declared before `processor`, which is constructed from them,
    // so they outlive it.
    vh::test::TempFolder temp;
    vh::test::FakeServices services;
    std::unique_ptr<RecordingProcessor> processor;
    std::unique_ptr<VarnholdAudioProcessorEditor> editor;
    juce::LookAndFeel_V4 lookAndFeel;
    juce::Component parent;
    juce::QSRSlider slider;
};

//==============================================================================
TEST_F (FrameControls, TheProductKeepsItsControlsOutOfReach)
{
    open (juce::AudioProcessor::wrapperType_VST3);
    vh::test::pumpMessagesFor (100); // the timer's steps and the size change show nothing either

    EXPECT_FALSE (editor->controlMenusEnabled);
    EXPECT_FALSE (processor->liveSetsEnabled);
    EXPECT_FALSE (processor->midiMappingsEnabled);
    EXPECT_FALSE (processor->midiMappingsInState);

    EXPECT_EQ (editor->hintBubble.getParentComponent(), &editor->mainContainer);
    EXPECT_FALSE (editor->hintBubble.isVisible());

    EXPECT_EQ (editor->aboutPanel.getParentComponent(), &editor->mainContainer);
    EXPECT_FALSE (editor->aboutPanel.isVisible());
    EXPECT_EQ (editor->aboutPanel.getLine (1), "Varnhold");
    // Compares just the part of the line before its first space, which leaves whatever follows the
    // version unchecked.
    EXPECT_EQ (editor->aboutPanel.getLine (3).upToFirstOccurrenceOf (" ", false, false), "1.0.0");

    EXPECT_EQ (editor->calibrationPanel.getParentComponent(), &editor->mainContainer);
    EXPECT_FALSE (editor->calibrationPanel.isVisible());
    EXPECT_EQ (editor->calibrationPanel.listener, editor.get());

    // The tempo box is built and has its listener, but no parent, so it does not appear in the
    // window.
    EXPECT_EQ (editor->tempoBox.getParentComponent(), nullptr);
    EXPECT_EQ (editor->tempoBox.getTooltip(), "Host BPM Sync");
    EXPECT_EQ (editor->tempoBox.tempoListener, editor.get());

    // A slider set up the frame's way offers no menu in this product.
    editor->setupQSRSlider (slider, parent, &lookAndFeel, juce::Slider::RotaryVerticalDrag);
    // The slider is bound to a real parameter, as in the learn tests below that do get a menu. The
    // difference is `controlMenusEnabled`, which stays off here.
    slider.setParameter (volume());
    SyntheticMouse (slider).click ({ 5.0f, 5.0f }, SyntheticMouse::right);
    EXPECT_TRUE (services.menus.empty());
    EXPECT_FALSE (processor->midiLearnActive.load());
}

struct WrapperCase
{
    const char* name;
    juce::AudioProcessor::WrapperType wrapper;
    const char* expectedLine4;
    // Whether set-up should mark the slider as running in an AAX host; in the table this holds for
    // the "aax" case alone.
    bool expectedAAX;
};

void PrintTo (const WrapperCase& c, std::ostream* os) { *os << c.name; }

class FrameWrappers : public FrameControls, public ::testing::WithParamInterface<WrapperCase>
{};

TEST_P (FrameWrappers, NameTheFormatOnTheAboutPanelAndPickTheResetModifier)
{
    open (GetParam().wrapper);
    EXPECT_EQ (editor->aboutPanel.getLine (4), GetParam().expectedLine4);

    // The wrapper type is carried into the slider at set-up, so `open` must have been given the
    // format before this.
    editor->setupQSRSlider (slider, parent, &lookAndFeel, juce::Slider::LinearHorizontal);
    EXPECT_EQ (slider.hostIsAAX, GetParam().expectedAAX);
}

INSTANTIATE_TEST_SUITE_P (
    FrameControls,
    FrameWrappers,
    ::testing::Values (WrapperCase { "vst3", juce::AudioProcessor::wrapperType_VST3, "VST3 64-bit", false },
                       WrapperCase { "aax", juce::AudioProcessor::wrapperType_AAX, "AAX 64-bit", true },
                       WrapperCase { "standalone", juce::AudioProcessor::wrapperType_Standalone, "Standalone 64-bit", false },
                       WrapperCase { "undefined", juce::AudioProcessor::wrapperType_Undefined, "Undefined 64-bit", false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (FrameControls, SliderSetUpPutsTheSliderAndItsEditorInTheParent)
{
    open();
    // Calls the helper directly, without the editor's own wrapper around it.
    editor->componentSetupHelpers->setupSlider (slider, parent, &lookAndFeel, juce::Slider::LinearVertical);

    EXPECT_EQ (slider.getParentComponent(), &parent);
    EXPECT_TRUE (slider.isVisible());
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (&slider.getLookAndFeel(), &lookAndFeel);

    // The value editor is the slider's sibling in the parent, not its child, and it stays hidden
    // after set-up.
    EXPECT_EQ (slider.valueEditor->getParentComponent(), &parent);
    EXPECT_FALSE (slider.valueEditor->isVisible());
    EXPECT_EQ (&slider.valueEditor->getLookAndFeel(), &lookAndFeel);

    // The menu is off by default, yet its learn item and callback are already in place, so
    // switching the menu on needs no further wiring.
    EXPECT_FALSE (slider.contextMenuEnabled);
    EXPECT_TRUE (slider.midiLearnItemEnabled);
    EXPECT_TRUE (slider.onMidiLearn != nullptr);
}

//==============================================================================
juce::MidiBuffer controller (int number, int value)
{
    // One controller message on channel 1, at the block's first sample.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, number, value), 0);
    return midi;
}

TEST_F (FrameControls, MidiLearnFromTheSliderMenuEndsWithTheCapturedMapping)
{
    open();
    // Has to be set before `setupQSRSlider`, as that call prepares the slider's menu.
    editor->controlMenusEnabled = true;
    editor->setupQSRSlider (slider, parent, &lookAndFeel, juce::Slider::RotaryVerticalDrag);
    slider.setBounds (10, 10, 50, 50);
    slider.setParameter (volume());

    processor->midiLearnReplacesExisting = true; // arming clears both options
    processor->midiLearnNoteSetsOne = true;

    // The fake services answer a menu from this queue, so the answer must be there before the
    // click that opens the menu.
    services.menuAnswers.push_back (juce::QSRSlider::midiLearnItemId);
    SyntheticMouse (slider).click ({ 20.0f, 20.0f }, SyntheticMouse::right);

    // The menu went through the processor's services, and learning is armed.
    ASSERT_EQ (services.menus.size(), 1u);
    // Assertions here, because the capture below means nothing unless learning has been armed.
    ASSERT_TRUE (processor->midiLearnActive.load());
    EXPECT_EQ (processor->midiLearnMapping.type, juce::QSRMidiMapping::parameterTarget);
    EXPECT_EQ (processor->midiLearnMapping.data1, IDs::paramVolume.toString());
    EXPECT_FALSE (processor->midiLearnReplacesExisting);
    EXPECT_FALSE (processor->midiLearnNoteSetsOne);

    // The next controller on the audio thread is captured.
    processor->prepareToPlay (44100.0, 256);
    std::thread audio ([this] {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        auto midi = controller (74, 100);
        processor->processBlock (buffer, midi);
    });
    // Joining first makes the reads below free of races: the block has finished and its results
    // are visible to this thread.
    audio.join();

    EXPECT_FALSE (processor->midiLearnActive.load());
    expectVolumeLearnedOnController74();
    vh::test::pumpMessagesFor (20); // the model's change notice
}

/** Plays blocks on its own thread, paced as a host's audio callback, until
    it is destroyed; a controller handed to `send` goes into the next block. */
class AudioThread
{
public:
    // Prepares the processor on the calling thread before the player thread starts, so no block
    // can run unprepared.
    explicit AudioThread (juce::AudioProcessor& processorToPlay)
        : processor (processorToPlay)
    {
        processor.prepareToPlay (44100.0, blockSize);
        thread = std::thread ([this] { play(); });
    }

    // Lets the block in progress finish and waits for it. The join cannot be left out: destroying
    // a running `std::thread` ends the program, and the loop uses this object's members.
    ~AudioThread()
    {
        stop.store (true);
        thread.join();
    }

    // There is one slot, so a second call before the next block replaces the first controller. -1
    // marks the slot as empty.
    void send (int controllerNumber) { pendingController.store (controllerNumber); }

private:
    void play()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            buffer.clear();
            midi.clear();
            // `exchange` takes the number and empties the slot in one atomic step, so a controller
            // goes into exactly one block. Controller 0 is valid, hence `>= 0`. The event sits at
            // sample 17 of 256, inside the block rather than at its start.
            if (const auto number = pendingController.exchange (-1); number >= 0)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, number, 100), 17);

            processor.processBlock (buffer, midi);
            // Close to real time: 256 samples at 44100 Hz last about 5.8 ms.
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    // Shared by `prepareToPlay` and the buffer, so that a block is as long as the processor was
    // told.
    static constexpr int blockSize = 256;
    juce::AudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> pendingController { -1 };
    std::thread thread;
};

TEST_F (FrameControls, MidiLearnFromTheSliderMenuShowsTheOverlayUntilTheLearnedControllerHasShown)
{
    open();
    editor->controlMenusEnabled = true; // the product offers no menu; the frame's is tested here
    editor->setupQSRSlider (slider, parent, &lookAndFeel, juce::Slider::RotaryVerticalDrag);
    slider.setBounds (10, 10, 50, 50);
    slider.setParameter (volume());
    auto& overlay = editor->midiLearnOverlay;
    // A local of the test, so its thread is joined before `TearDown` destroys the processor it
    // plays.
    AudioThread audio (*processor);

    services.menuAnswers.push_back (juce::QSRSlider::midiLearnItemId);
    SyntheticMouse (slider).click ({ 20.0f, 20.0f }, SyntheticMouse::right);
    ASSERT_EQ (services.menus.size(), 1u);
    ASSERT_TRUE (processor->midiLearnActive.load());

    // The frame's timer, not the arming, brings the overlay up.
    EXPECT_FALSE (overlay.isVisible());
    // Pumping is what lets the timer run; the wait ends as soon as the overlay shows and fails
    // after a second.
    ASSERT_TRUE (vh::test::pumpMessagesUntil ([&overlay] { return overlay.isVisible(); }, 1000));
    EXPECT_EQ (overlay.getDisplayText(), "Listening...");
    EXPECT_EQ (overlay.getBounds(), editor->mainContainer.getBounds());

    // Time for many empty blocks and timer steps, which must neither end the learning nor change
    // the text.
    vh::test::pumpMessagesFor (100);
    EXPECT_EQ (overlay.getDisplayText(), "Listening...") << "empty blocks teach nothing";
    EXPECT_TRUE (processor->midiLearnActive.load());

    audio.send (74);
    ASSERT_TRUE (vh::test::pumpMessagesUntil ([&overlay] { return overlay.showingDetected; }, 1000));
    // Taken once the wait has noticed the result, thus slightly after the overlay began to show
    // it. The time measured from here is a little short of the real one, so the check below is a
    // lower bound.
    const auto detectedAt = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (processor->midiLearnActive.load());
    EXPECT_EQ (overlay.signalText, "CC");
    EXPECT_EQ (overlay.detectedNumber, 74);
    EXPECT_EQ (overlay.getDisplayText(), "CC #74  detected");
    EXPECT_TRUE (overlay.isVisible());

    // The result stays up through the timer's steps, then hides itself.
    vh::test::pumpMessagesFor (1000);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getDisplayText(), "CC #74  detected");
    // Together with the second already waited, this gives the overlay about three seconds to hide,
    // and the check below demands that at least 1.4 of them have passed.
    ASSERT_TRUE (vh::test::pumpMessagesUntil ([&overlay] { return ! overlay.isVisible(); }, 2000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - detectedAt, 1400.0);
    vh::test::pumpMessagesFor (100);
    EXPECT_FALSE (overlay.isVisible()) << "learning is over: the timer leaves it hidden";

    expectVolumeLearnedOnController74();
}

TEST_F (FrameControls, ImageButtonsArmMidiLearnTheSameWay)
{
    open();
    juce::QSRSimpleImageButton button;
    // A clear 10 x 8 image stands for all three button images, as this test does not look at the
    // drawing.
    juce::Image image (juce::Image::ARGB, 10, 8, true);
    editor->setupQSRButton (button, parent, image, image, image);

    juce::QSRMidiMapping mapping;
    mapping.type = juce::QSRMidiMapping::parameterTarget;
    mapping.data1 = IDs::paramVoice.toString();
    ASSERT_TRUE (button.onMidiLearn != nullptr);
    // Calls the callback directly instead of going through a menu, so no answer is queued and
    // `controlMenusEnabled` can stay off.
    button.onMidiLearn (mapping);

    EXPECT_TRUE (processor->midiLearnActive.load());
    EXPECT_EQ (processor->midiLearnMapping, mapping);
}

//==============================================================================
TEST_F (FrameControls, ParameterIndexOfAControlIsItsParametersOrMinusOne)
{
    open();
    auto* voice = processor->parameterTree.getParameter (IDs::paramVoice.toString());

    juce::QSRSlider withVolume, withVoice, unbound;
    withVolume.setParameter (volume());
    withVoice.setParameter (voice);
    juce::Component plain;

    EXPECT_EQ (editor->getControlParameterIndex (withVolume), volume()->getParameterIndex());
    EXPECT_EQ (editor->getControlParameterIndex (withVoice), voice->getParameterIndex());
    // Guards the two checks above: if both parameters had the same index, a lookup that mixed them
    // up would still pass.
    EXPECT_NE (volume()->getParameterIndex(), voice->getParameterIndex());
    // A slider without a parameter and a component that is no slider at all both answer -1.
    EXPECT_EQ (editor->getControlParameterIndex (unbound), -1);
    EXPECT_EQ (editor->getControlParameterIndex (plain), -1);
}

struct HintCase
{
    const char* name;
    // The top margin moves the target's upper edge down; the right margin moves its right edge
    // outwards.
    int topMargin, rightMargin;
    juce::Rectangle<int> expectedTarget; // in the view, which sits below the header
};

void PrintTo (const HintCase& c, std::ostream* os) { *os << c.name; }

class SliderHints : public FrameControls, public ::testing::WithParamInterface<HintCase>
{};

TEST_P (SliderHints, PointAtTheSlidersHitArea)
{
    open();
    auto& view = editor->mainContainer.view;
    slider.setBounds (100, 200, 60, 40);
    // The slider must sit inside the view, because the expected targets are in the view's
    // coordinates.
    view.addAndMakeVisible (slider);
    slider.hitMargins.top = GetParam().topMargin;
    slider.hitMargins.right = GetParam().rightMargin;

    editor->showContextualHelp (slider, "Turn to change");
    ASSERT_TRUE (editor->hintBubble.isVisible());

    // The same text shown at the expected target, in the same container.
    QSR::BubbleMessageComponent reference;
    // Added hidden to the same container as the real bubble, so both are placed within the same
    // space.
    editor->mainContainer.addChildComponent (reference);
    juce::AttributedString text;
    // The font height follows the container's layout width: 1200 * 0.015 = 18. Text and font must
    // match the real hint's, since they decide how large the bubble becomes.
    text.append ("Turn to change", juce::Font ((float) editor->mainContainer.getWidth() * 0.015f), juce::Colours::white);
    // Shifts the target from the view into the container: the view starts at (0, 64), so a slider
    // at (100, 200) is pointed at as (100, 264).
    reference.showAt (GetParam().expectedTarget + view.getPosition(), text);

    EXPECT_EQ (editor->hintBubble.getBounds(), reference.getBounds());
    editor->mainContainer.removeChildComponent (&reference);
    // The slider belongs to the fixture and outlives the editor, so it is taken out of the view
    // here.
    view.removeChildComponent (&slider);
}

// For a slider at (100, 200) of 60 x 40, margins of 10 and 6 give y = 210, height 30 and width 66.
// A top margin of 50 exceeds the height of 40: the target moves to y = 250 and its height stops at
// 0 instead of becoming -10.
INSTANTIATE_TEST_SUITE_P (
    FrameControls,
    SliderHints,
    ::testing::Values (HintCase { "no_margins", 0, 0, { 100, 200, 60, 40 } },
                       HintCase { "top_and_right_margins", 10, 6, { 100, 210, 66, 30 } },
                       HintCase { "top_margin_past_the_bottom_leaves_no_height", 50, 0, { 100, 250, 60, 0 } }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (FrameControls, CancellingACalibrationReachesTheProcessor)
{
    open();
    auto& panel = editor->calibrationPanel;
    // Shown first, so that finding it hidden at the end proves that the click closed it.
    panel.setVisible (true);

    // `triggerClick` posts a message instead of clicking at once, hence the pumping before the
    // checks.
    panel.cancelButton.triggerClick();
    vh::test::pumpMessagesFor (20);

    EXPECT_EQ (processor->calibrations, 1);
    EXPECT_FALSE (panel.isVisible());
}

TEST_F (FrameControls, TempoChangesReachTheProcessor)
{
    open();
    // Without this wait the list would lack the 120, and the later comparison would fail on its
    // first entry.
    vh::test::pumpMessagesFor (30); // the initial tempo arrives as a message
    EXPECT_EQ (processor->tempos, std::vector<float> { 120.0f });

    editor->tempoBox.slider.setValue (133.0, juce::sendNotificationSync);
    // Compares the whole list, so a tempo handed over twice would fail as well.
    EXPECT_EQ (processor->tempos, (std::vector<float> { 120.0f, 133.0f }));
}
} // namespace
