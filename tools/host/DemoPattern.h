#pragma once

#include "PluginHost.h"

namespace vh::host
{
/** A short pattern over the sixteen pads of each voice (after keyswitches 12,
    13 and 14), one step apart, then the four reaction pads two steps apart, at
    150 beats per minute. */
std::vector<TimedMidi> demoPattern();

/** Length of the demo in seconds, with a tail after the last sounds. */
double demoLengthSeconds();
} // namespace vh::host
