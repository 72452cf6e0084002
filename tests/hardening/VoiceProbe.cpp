#include "tests/hardening/VoiceProbe.h"

#include "processor/SharedConstants.h"

#include <gtest/gtest.h>

namespace vh::test
{
int parameterVoice (VarnholdAudioProcessor& processor)
{
    auto& voice = *processor.parameterTree.getParameter (IDs::paramVoice.toString());
    return juce::roundToInt (voice.convertFrom0to1 (voice.getValue()));
}

void expectVoiceSelectedEverywhere (VarnholdAudioProcessor& processor, int expectedVoice)
{
    EXPECT_EQ (parameterVoice (processor), expectedVoice) << "the \"Voice\" parameter";

    // copyState() flushes the parameters into the tree first.
    const auto state = processor.parameterTree.copyState();
    const auto node = state.getChildWithProperty ("id", IDs::paramVoice.toString());
    EXPECT_EQ ((int) node.getProperty ("value", -1), expectedVoice) << "the saved state";

    // The sound engine joins here: its current voice and exactly one enabled
    // voice sampler, the one of `expectedVoice`.
}
} // namespace vh::test
