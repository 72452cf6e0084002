#pragma once

#include <functional>
#include <memory>

namespace juce
{
/** A second-order filter in transposed direct form II whose two state updates
    pass through a replaceable shaping function, so that the same filter can
    saturate or rectify inside its feedback path.

    The state is undefined until prepare, the coefficients until a design has
    written them: prepare and design before processing. */
class Biquad
{
public:
    Biquad();
    virtual ~Biquad();

    /** Clears the state and remembers the rate. */
    virtual void prepare (double newSampleRate);

    /** One sample through the filter. */
    virtual float processSample (float x);

    virtual void releaseResources() {}

    /** Filters the block in place, one processSample call per sample. */
    virtual void processBlock (float* samples, int numSamples);

    float sampleRate = 48000.0f;
    // a[0] is never read: the designs normalise to a0 = 1.
    std::unique_ptr<float[]> a;
    std::unique_ptr<float[]> b;
    // Entries 1 and 2 hold the state; entry 0 is only cleared.
    std::unique_ptr<float[]> state;
    std::function<float (float)> stateShaper;
    int order = defaultOrder;

private:
    static constexpr int defaultOrder = 2;

    Biquad (const Biquad&) = delete;
    Biquad& operator= (const Biquad&) = delete;
};
} // namespace juce
