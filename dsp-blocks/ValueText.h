#pragma once

#include <string>

namespace juce
{
// Texts for parameter values.

/** Fixed-point with 3 decimals below 1 in magnitude, 2 below 10, else 1, then " dB". */
std::string decibelText (double value);

/** Fixed-point with 3 decimals, no unit. */
std::string threeDecimalText (double value);

/** The value truncated to an integer, then " Hz". */
std::string hertzText (double value);

/** The value truncated to an integer, no unit. */
std::string integerText (double value);
} // namespace juce
