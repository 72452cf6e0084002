#include "dsp-blocks/ValueText.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace juce
{
namespace
{
std::string fixedText (double value, int decimals, const char* unit)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision (decimals) << value << unit;
    return text.str();
}

// Truncated without a cast to an integer type, so that no value is out of
// range; adding 0 turns the -0 of a truncated small negative value into 0.
double truncated (double value) { return std::trunc (value) + 0.0; }
} // namespace

std::string decibelText (double value)
{
    const auto magnitude = std::abs (value);
    const int decimals = magnitude < 1.0 ? 3 : (magnitude < 10.0 ? 2 : 1);
    return fixedText (value, decimals, " dB");
}

std::string threeDecimalText (double value) { return fixedText (value, 3, ""); }

std::string hertzText (double value) { return fixedText (truncated (value), 0, " Hz"); }

std::string integerText (double value) { return fixedText (truncated (value), 0, ""); }
} // namespace juce
