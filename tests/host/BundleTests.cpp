// The built VST3 bundle as a host sees it.
#include "PluginHost.h"

#include <gtest/gtest.h>

namespace
{
// The configured path may be a symbolic link; getLinkedTarget() follows it and answers the file
// itself when it is no link.
juce::File bundle() { return juce::File (juce::String (VARNHOLD_TEST_BUNDLE)).getLinkedTarget(); }

class BundleTest : public ::testing::Test
{
protected:
    // A failed load is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. Callers therefore get a null pointer and must stop on it themselves.
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = host.load (bundle(), 44100.0, 512, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // A fixture member outlives the locals of a test body, so the plug-in instances are gone
    // before the host that loaded them.
    vh::host::PluginHost host;
};
} // namespace

TEST_F (BundleTest, DescribesAnInstrumentOfItsMaker)
{
    juce::String error;
    const auto found = host.describe (bundle(), error);
    // Stops here on an empty result, as getFirst() would then answer null and be dereferenced
    // below.
    ASSERT_EQ (found.size(), 1) << error;

    const auto& d = *found.getFirst();
    EXPECT_EQ (d.name, VARNHOLD_PRODUCT);
    EXPECT_EQ (d.manufacturerName, VARNHOLD_MAKER);
    EXPECT_EQ (d.version, VARNHOLD_VERSION);
    EXPECT_TRUE (d.isInstrument);
    EXPECT_TRUE (d.category.contains ("Instrument")) << d.category;
}

TEST_F (BundleTest, TakesMidiMakesNoneAndHasAnEditor)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (plugin->getLatencySamples(), 0);

    ASSERT_TRUE (plugin->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    EXPECT_NE (editor, nullptr);
    // The caller owns the editor, and it refers to the plug-in, so it has to go before the plug-in
    // is released and destroyed.
    editor.reset();
    plugin->releaseResources();
}

TEST_F (BundleTest, OffersVolumeAndVoiceBesidesTheBypass)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    juce::StringArray names;
    for (auto* parameter : plugin->getParameters())
        names.add (parameter->getName (64));

    // Checks the count before the names by index; the list in the message shows which parameter is
    // extra or lacking. The order counts too, not just the set of names.
    ASSERT_EQ (names.size(), 3) << names.joinIntoString (", ");
    EXPECT_EQ (names[0], "Volume");
    EXPECT_EQ (names[1], "Voice");
    EXPECT_EQ (names[2], "Bypass");

    auto* volume = vh::host::findParameter (*plugin, "Volume");
    auto* voice = vh::host::findParameter (*plugin, "Voice");
    ASSERT_NE (volume, nullptr);
    ASSERT_NE (voice, nullptr);
    EXPECT_EQ (volume->getCurrentValueAsText(), "0.0");
    EXPECT_EQ (voice->getCurrentValueAsText(), "Voice 1");
    EXPECT_EQ (voice->getNumSteps(), 3);
    plugin->releaseResources();
}

TEST_F (BundleTest, StateOfOneInstanceRestoresIntoAnother)
{
    auto first = load();
    auto second = load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    auto* voice = vh::host::findParameter (*first, "Voice");
    ASSERT_NE (voice, nullptr);
    // Hosts set normalised values: with three choices 0.0, 0.5 and 1.0 stand for indexes 0, 1 and
    // 2.
    voice->setValueNotifyingHost (1.0f); // the last choice, "Voice 3"
    EXPECT_EQ (voice->getCurrentValueAsText(), "Voice 3");

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 9u);

    second->setStateInformation (state.getData(), (int) state.getSize());
    // The second instance has not been touched before this and would otherwise still show "Voice
    // 1", so the text can only come from the state.
    EXPECT_EQ (vh::host::findParameter (*second, "Voice")->getCurrentValueAsText(), "Voice 3");

    first->releaseResources();
    second->releaseResources();
}
