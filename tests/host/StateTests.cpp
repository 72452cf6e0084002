// The plug-in state as a host keeps it, through the VST3 wrapper.
#include "PluginHost.h"

#include <gtest/gtest.h>

namespace
{
class HostState : public ::testing::Test
{
protected:
    // Answers null after a failed load, so each test asserts on the result before using it.
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = host.load (juce::File (juce::String (VARNHOLD_TEST_BUNDLE)).getLinkedTarget(), 44100.0, 512, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // `text` must be written just as the parameter displays it, "-12.0" and not "-12", because it
    // is compared with the text read back. A failed ASSERT leaves only this helper; the test
    // itself goes on.
    static void set (juce::AudioPluginInstance& plugin, const juce::String& name, const juce::String& text)
    {
        auto* parameter = vh::host::findParameter (plugin, name);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
        ASSERT_EQ (parameter->getCurrentValueAsText(), text);
    }

    static juce::String textOf (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        // A missing parameter yields a text that matches no expected value, so the comparison
        // fails instead of dereferencing null.
        auto* parameter = vh::host::findParameter (plugin, name);
        return parameter != nullptr ? parameter->getCurrentValueAsText() : "(missing)";
    }

    vh::host::PluginHost host;
};

TEST_F (HostState, SavedStateRestoresVoiceIntoANewInstanceWithVolumeBackAtZero)
{
    auto first = load();
    ASSERT_NE (first, nullptr);
    set (*first, "Voice", "Voice 2");
    set (*first, "Volume", "-12.0");

    juce::MemoryBlock state;
    first->getStateInformation (state);
    first->releaseResources();
    // The first instance is gone before the second loads, so the voice can only travel in the
    // saved bytes.
    first.reset();

    auto second = load();
    ASSERT_NE (second, nullptr);
    // Moves Volume off its default of 0.0. Otherwise the check below would pass even if restoring
    // left Volume alone.
    set (*second, "Volume", "-30.0");

    second->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (textOf (*second, "Voice"), "Voice 2");
    EXPECT_EQ (textOf (*second, "Volume"), "0.0");

    // What the restored instance saves carries the restored voice and 0 dB on.
    juce::MemoryBlock again;
    // Saves from the restored instance, which shows that the voice became its real state and not
    // only the text it displays.
    second->getStateInformation (again);
    auto third = load();
    ASSERT_NE (third, nullptr);
    third->setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (textOf (*third, "Voice"), "Voice 2");
    EXPECT_EQ (textOf (*third, "Volume"), "0.0");

    second->releaseResources();
    third->releaseResources();
}

} // namespace
