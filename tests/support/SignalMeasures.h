#pragma once

#include <cmath>

namespace vh::test
{
/** The frequency of a periodic signal from its rising zero crossings
    (interpolated between samples); 0 with fewer than two crossings. */
inline double zeroCrossingFrequency (const float* samples, int numSamples, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (int i = 1; i < numSamples; ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const double at = (i - 1) + samples[i - 1] / (double) (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }

    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}
} // namespace vh::test
