#include "editor/BuildId.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace vh
{
juce::String buildIdFor (const char* date, const char* time)
{
    if (date == nullptr || time == nullptr)
        return {};

    // Field widths are bounded, so no text can overrun the month buffer or
    // overflow an int.
    char month[4] = {};
    int day = 0, year = 0, hours = 0, minutes = 0, seconds = 0;

    if (std::sscanf (date, "%3s %2d %4d", month, &day, &year) != 3
        || std::sscanf (time, "%2d:%2d:%2d", &hours, &minutes, &seconds) != 3)
        return {};

    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto* found = std::strlen (month) == 3 ? std::strstr (months, month) : nullptr;

    // Only a whole abbreviation counts: "anF" is found inside "JanFeb" too.
    if (found == nullptr || (found - months) % 3 != 0)
        return {};

    std::tm calendar {};
    calendar.tm_sec = seconds;
    calendar.tm_min = minutes;
    calendar.tm_hour = hours;
    calendar.tm_mday = day;
    calendar.tm_mon = (int) (found - months) / 3;
    calendar.tm_year = year - 1900;
    calendar.tm_isdst = -1; // the C library decides whether daylight saving applies

    // Local time of the machine that runs the plug-in, as the id always was.
    const auto since1970 = std::mktime (&calendar);
    if (since1970 == (std::time_t) -1)
        return {};

    return juce::String::toHexString ((juce::uint32) (since1970 / 60));
}
} // namespace vh
