#pragma once

namespace QSR
{
/** A second-order filter after the RBJ Audio EQ Cookbook, run in direct form I
    in double precision with denormal results flushed to zero. */
struct BiquadFilter
{
    enum Type
    {
        lowPass = 0,
        highPass = 1,
        lowShelf = 2,
        highShelf = 3,
        bandPassSkirt = 4,
        bandPassPeak = 5,
        notch = 6,
        peaking = 7,
        allPass = 8
    };

    /** Stores the parameters and designs the coefficients. The frequency is
        clamped to 0.499 x sampleRate; an unknown type keeps the previous raw
        coefficients and renormalises them. */
    void setParameters (int type, int sampleRate, double frequency, double linearGain, double q);

    /** Filters one sample. */
    double processSample (double x) noexcept;

    /** Clears the filter's history. */
    void clearState() noexcept;

    /** Zero for zero and denormal values, the value otherwise. */
    static double flush (double value) noexcept;

    double q = 0.7071067811865476;
    double gain = 1.0;
    double a = 1.0;
    double x1 = 0.0, x2 = 0.0;
    double lastOutput = 0.0;
    double y1 = 0.0, y2 = 0.0;
    double sampleRate = 44100.0;
    double frequency = 1000.0;
    double w0 = 0.0;
    double alpha = 0.0;
    // A new filter passes its input through, so renormalising before any
    // valid design never divides by zero.
    double a1n = 0.0, a2n = 0.0, b0n = 1.0, b1n = 0.0, b2n = 0.0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
    int type = lowPass;
};
} // namespace QSR
