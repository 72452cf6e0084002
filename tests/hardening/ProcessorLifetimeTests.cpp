// Whole processors built and destroyed at once, as a host does when it only
// asks for the plug-in's description, and as scanning hosts do from one
// thread after another. Run under AddressSanitizer, its leak check at exit
// catches what a processor leaves behind; the test main fails on any JUCE
// assertion.
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using vh::test::TempFolder;

/** What a host reads from a short-lived instance before it lets go of it. */
void describe (VarnholdAudioProcessor& processor)
{
    EXPECT_EQ (processor.getName(), JucePlugin_Name);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_EQ (processor.getParameters().size(), 2);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);
}

void renderOneBlock (VarnholdAudioProcessor& processor)
{
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 13, (juce::uint8) 100), 10);
    processor.processBlock (buffer, midi);
    processor.releaseResources();
}

/** Opens the generic editor, lets its timers run, and closes it as the wrappers do. */
void openAndCloseEditor (VarnholdAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    vh::test::pumpMessagesFor (5);
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

TEST (ProcessorLifetime, BuiltAndDestroyedOverAndOverWithTheEditorBetween)
{
    TempFolder temp;

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE ("instance " + std::to_string (i));
        {
            VarnholdAudioProcessor described { temp.folders() };
            describe (described);
        }

        VarnholdAudioProcessor played { temp.folders() };
        renderOneBlock (played);
        openAndCloseEditor (played);
        vh::test::pumpMessagesFor (1); // posted calls of the dead instances run now
    }
}

TEST (ProcessorLifetime, BuiltAndDestroyedOnOneHostThreadAfterAnother)
{
    TempFolder temp;

    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE ("scan thread " + std::to_string (i));

        std::thread scan ([&temp] {
            VarnholdAudioProcessor processor { temp.folders() };
            describe (processor);
            renderOneBlock (processor);
        });
        scan.join();

        // Between scans, an instance the user opens on the message thread.
        VarnholdAudioProcessor opened { temp.folders() };
        openAndCloseEditor (opened);
        vh::test::pumpMessagesFor (1);
    }
}
} // namespace
