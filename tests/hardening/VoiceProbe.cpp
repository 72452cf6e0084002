/*
 * Reads the selected voice back from a processor so that tests can check its copies agree after
 * threads, automation or keyswitches have changed it. The expectations call the parameter reader
 * first, then look at the tree, the engine and the samplers, so a failure names the place that
 * differs.
 */
#include "tests/hardening/VoiceProbe.h"

#include "processor/SharedConstants.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh::test
{
int parameterVoice (VarnholdAudioProcessor& processor)
{
    auto& voice = *processor.parameterTree.getParameter (IDs::paramVoice.toString());
    // getValue() is normalised, so 0.5 of a choice from 0 to 2 becomes 1; rounding removes float
    // error before the cast to int.
    return juce::roundToInt (voice.convertFrom0to1 (voice.getValue()));
}

void expectVoiceSelectedEverywhere (VarnholdAudioProcessor& processor, int expectedVoice)
{
    EXPECT_EQ (parameterVoice (processor), expectedVoice) << "the \"Voice\" parameter";

    // copyState() flushes the parameters into the tree first.
    const auto state = processor.parameterTree.copyState();
    const auto node = state.getChildWithProperty ("id", IDs::paramVoice.toString());
    // A missing node or property reads as -1, which matches no voice and so fails.
    EXPECT_EQ ((int) node.getProperty ("value", -1), expectedVoice) << "the saved state";

    EXPECT_EQ (processor.engine.currentVoice.load(), expectedVoice) << "the engine's current voice";

    std::vector<int> accepting;
    for (int voice = 0; voice < (int) processor.engine.voiceSamplers.size(); ++voice)
        if (processor.engine.voiceSamplers[(size_t) voice].acceptsNoteOns())
            accepting.push_back (voice);

    // Comparing the whole list catches a second accepting sampler as well as none.
    EXPECT_EQ (accepting, std::vector<int> { expectedVoice }) << "the voice samplers that accept note-ons";
}

int activeSamplerVoices (VarnholdAudioProcessor& processor)
{
    int active = 0;
    processor.engine.forEachSampler ([&active] (juce::Synthesiser& sampler) {
        for (int i = 0; i < sampler.getNumVoices(); ++i)
            if (sampler.getVoice (i)->isVoiceActive())
                ++active;
    });
    return active;
}
} // namespace vh::test
