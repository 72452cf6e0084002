// Texts of parameter values.
#include "dsp-blocks/ValueText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Calls each text function through a plain function pointer and compares the whole string, unit
// included.
struct TextCase
{
    std::string (*text) (double);
    double value;
    const char* expected;
};

const TextCase textCases[] = {
    { juce::decibelText, 0.5, "0.500 dB" },
    // At exactly 1 and 10 the text takes the fewer decimals.
    { juce::decibelText, 0.999, "0.999 dB" },
    { juce::decibelText, 1.0, "1.00 dB" },
    { juce::decibelText, -1.0, "-1.00 dB" },
    { juce::decibelText, 10.0, "10.0 dB" },
    { juce::decibelText, -10.0, "-10.0 dB" },
    { juce::decibelText, -0.25, "-0.250 dB" },
    { juce::decibelText, 5.0, "5.00 dB" },
    { juce::decibelText, -9.999, "-10.00 dB" },
    { juce::decibelText, 12.0, "12.0 dB" },
    { juce::decibelText, -24.04, "-24.0 dB" },
    { juce::threeDecimalText, 0.70710678, "0.707" },
    { juce::threeDecimalText, 12.0, "12.000" },
    { juce::hertzText, 440.9, "440 Hz" },
    { juce::hertzText, 20000.0, "20000 Hz" },
    { juce::hertzText, -0.5, "0 Hz" },
    { juce::integerText, 3.99, "3" },
    { juce::integerText, -3.99, "-3" },
};

TEST (ValueText, WritesTheFixedPointTextAndUnit)
{
    for (const auto& c : textCases)
        EXPECT_EQ (c.text (c.value), c.expected) << c.value;
}
} // namespace
