/*
 * Keeps a gate's decibel threshold and its linear value in step: -20 dB gives 0.1.
 */
#include "dsp-blocks/QSRGate.h"

#include <cmath>

namespace juce
{
void QSRGate::setThresholdDb (float newThresholdDb)
{
    thresholdDb = newThresholdDb;
    thresholdGain = newThresholdDb > -100.0f ? std::pow (10.0f, newThresholdDb * 0.05f) : 0.0f;
}
} // namespace juce
