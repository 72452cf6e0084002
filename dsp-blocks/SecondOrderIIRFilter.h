#pragma once

#include <memory>

/** A second-order filter defined by its coefficients at 48 kHz and by an
    equivalent prototype (Q, high-, band- and low-pass gains and the arctangent
    of the pre-warped frequency), so that it can be redesigned for any rate
    while keeping its shape. Whoever creates one fills all fifteen values
    consistently; it keeps one pair of states per channel. */
class SecondOrderIIRFilter
{
public:
    SecondOrderIIRFilter() = default;
    virtual ~SecondOrderIIRFilter() = default;

    /** Zeroes a state pair for each channel and derives the coefficients in
        use for the rate: the 48 kHz set itself at exactly 48000 Hz, else a
        redesign from the prototype. */
    virtual void prepareToPlay (double sampleRate, int newNumberOfChannels);

    virtual void releaseResources() {}

    double b0At48k = 0.0, b1At48k = 0.0, b2At48k = 0.0, a1At48k = 0.0, a2At48k = 0.0;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double Q = 0.0;
    double VH = 0.0, VB = 0.0, VL = 0.0;
    double arctanK = 0.0;
    int numberOfChannels = 0;
    // Null when there are no channels.
    std::unique_ptr<double[]> z1;
    std::unique_ptr<double[]> z2;
};
