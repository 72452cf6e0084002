#pragma once

#include <juce_core/juce_core.h>

namespace vh
{
/** The id of a build compiled at `date` ("Apr  1 2025", the compiler's date
    text) and `time` ("14:45:08"): the minutes since 1970 of that moment read
    as the local time of this machine, low 32 bits in lower-case hex. Empty
    when either text cannot be read (an unknown month, missing fields). */
juce::String buildIdFor (const char* date, const char* time);

/** The id of this build, from its own compile date and time. */
juce::String currentBuildId();
} // namespace vh
