/*
 * Turns plain integers into texts, star counts and dates. The duration texts split seconds with
 * division and remainder, and the date functions bring their input into range before building a
 * DateTime.
 */
#include "foundation/util/IntExtension.h"

#include <algorithm>

#include "foundation/localisation/TimeUnits.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

using engine::DateTime;
using engine::TimeSpan;

namespace {
// Expects zero or more; both callers return early for negative numbers, which would otherwise get
// a zero in front of the minus sign.
std::string Padded(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }
}  // namespace

std::string IntExtension::FormatTime(int64_t number) {
    // Each remainder strips the larger units: 90061 seconds leaves h = 1, m = 1 and s = 1 beside
    // one whole day, and only the day and hour are shown.
    int64_t h = number % 86400 / 3600;
    int64_t m = number % 3600 / 60;
    int64_t s = number % 60;
    using U = TimeUnits::Unit;
    if (number >= 86400) return TimeUnits::Two(number / 86400, U::Day, h, U::Hour, true);
    if (number % 86400 >= 3600) return TimeUnits::Two(h, U::Hour, m, U::Minute, true);
    if (number % 3600 >= 60) return TimeUnits::Two(m, U::Minute, s, U::Second, true);
    if (s >= 1) return TimeUnits::Part(s, U::Second);
    return {};
}

std::string IntExtension::FormatNumber(int64_t number, std::string_view) { return std::to_string(number); }

std::string IntExtension::FormatCountdown(int64_t number) {
    if (number < 0) return "-";
    return std::to_string(number / 60) + ":" + Padded(number % 60);
}

std::string IntExtension::FormatCountdownHour(int64_t number) {
    if (number < 0) return "-";
    return Padded(number / 3600) + ":" + Padded(number % 3600 / 60) + ":" + Padded(number % 60);
}

int IntExtension::GetStarCount(int duration, int star3MaxDuration, int star2MaxDuration, int star1MaxDuration) {
    // The order matters, as each test relies on the stricter one having failed. With limits 30, 60
    // and 90, a duration of 60 gives 2, 89 gives 1 and 90 gives 0.
    if (duration <= star3MaxDuration) return 3;
    if (duration <= star2MaxDuration) return 2;
    if (duration < star1MaxDuration) return 1;
    return 0;
}

DateTime IntExtension::EpochToDateTime(int64_t epoch) {
    const DateTime origin = DateTimeExtension::OriginDateTime();
    const int64_t minSeconds = -origin.Ticks() / TimeSpan::kTicksPerSecond;
    const int64_t maxSeconds = (DateTime::MaxValue().Ticks() - origin.Ticks()) / TimeSpan::kTicksPerSecond;
    // Clamping comes before the multiplication below, so a huge epoch can neither overflow the
    // 64-bit tick count nor leave the calendar.
    epoch = std::clamp(epoch, minSeconds, maxSeconds);
    return DateTime(origin.Ticks() + epoch * TimeSpan::kTicksPerSecond, engine::DateTimeKind::Utc);
}

std::string IntExtension::GetRankString(int rank) {
    switch (rank) {
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return std::to_string(rank) + "th";
    }
}

DateTime IntExtension::MonthYearToDateTime(int monthYear) {
    int year = monthYear / 100;
    // 202403 splits into year 2024 and month 3.
    int month = monthYear - year * 100;
    return DateTime(std::max(year, 1), std::max(month, 1), 1);
}

}  // namespace kinloom
