#pragma once

#include "processor/VarnholdAudioProcessor.h"

namespace vh::test
{
/** The voice (0 to 2) that the "Voice" parameter selects. */
int parameterVoice (VarnholdAudioProcessor&);

/** Checks (as gtest expectations) that every place that holds the selected
    voice names `expectedVoice`: the "Voice" parameter, its value in the
    parameter tree once flushed, and the sound engine's selection. */
void expectVoiceSelectedEverywhere (VarnholdAudioProcessor&, int expectedVoice);
} // namespace vh::test
