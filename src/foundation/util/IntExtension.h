#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace kinloom {

// Duration and countdown texts, star counts, rank texts, epochs and month codes. Numbers are seconds unless
// said otherwise.
class IntExtension {
public:
    // Up to two parts: "1d 1h", "1h 1m", "1m 1s", "59s"; a zero part is dropped; zero or less gives "".
    static std::string FormatTime(int64_t number);
    // Plain digits with a leading minus; the separator is not used (the game passes ".").
    static std::string FormatNumber(int64_t number, std::string_view decimalSeparator = ".");
    // "m:ss" with the minutes uncapped (3600 gives 60:00); a negative number gives "-".
    static std::string FormatCountdown(int64_t number);
    // "hh:mm:ss", hours of two digits or more; a negative number gives "-".
    static std::string FormatCountdownHour(int64_t number);
    // Shorter is better: at most star3 gives 3, at most star2 gives 2, below star1 (strictly) gives 1.
    static int GetStarCount(int duration, int star3MaxDuration, int star2MaxDuration, int star1MaxDuration);
    // The origin plus `epoch` seconds, kind UTC (clamped to the calendar's range).
    static engine::DateTime EpochToDateTime(int64_t epoch);
    // "1st", "2nd", "3rd", otherwise "{n}th" (so 11th, 21th, 22th).
    static std::string GetRankString(int rank);
    // Day 1 of the month coded as year * 100 + month, 00:00, kind unspecified; a year or month below 1 is 1.
    static engine::DateTime MonthYearToDateTime(int monthYear);
};

}  // namespace kinloom
