#pragma once

#include "processor/VarnholdAudioProcessor.h"

namespace vh::test
{
/** The voice (0 to 2) that the "Voice" parameter selects. */
int parameterVoice (VarnholdAudioProcessor&);

/** Checks (as gtest expectations) that every place that holds the selected
    voice names `expectedVoice`: the "Voice" parameter, its value in the
    parameter tree once flushed, the engine's current voice, and the one voice
    sampler that accepts note-ons. */
void expectVoiceSelectedEverywhere (VarnholdAudioProcessor&, int expectedVoice);

/** How many voices of the engine's four samplers are playing. */
int activeSamplerVoices (VarnholdAudioProcessor&);
} // namespace vh::test
