#include "foundation/util/IntExtension.h"

#include <algorithm>

#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

using engine::DateTime;
using engine::TimeSpan;

namespace {
std::string Padded(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }
std::string Part(int64_t v, const char* unit) { return std::to_string(v) + unit; }
std::string Parts(int64_t a, const char* ua, int64_t b, const char* ub) {
    return b >= 1 ? Part(a, ua) + " " + Part(b, ub) : Part(a, ua);
}
}  // namespace

std::string IntExtension::FormatTime(int64_t number) {
    int64_t h = number % 86400 / 3600;
    int64_t m = number % 3600 / 60;
    int64_t s = number % 60;
    if (number >= 86400) return Parts(number / 86400, "d", h, "h");
    if (number % 86400 >= 3600) return Parts(h, "h", m, "m");
    if (number % 3600 >= 60) return Parts(m, "m", s, "s");
    if (s >= 1) return Part(s, "s");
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
    if (duration <= star3MaxDuration) return 3;
    if (duration <= star2MaxDuration) return 2;
    if (duration < star1MaxDuration) return 1;
    return 0;
}

DateTime IntExtension::EpochToDateTime(int64_t epoch) {
    const DateTime origin = DateTimeExtension::OriginDateTime();
    const int64_t minSeconds = -origin.Ticks() / TimeSpan::kTicksPerSecond;
    const int64_t maxSeconds = (DateTime::MaxValue().Ticks() - origin.Ticks()) / TimeSpan::kTicksPerSecond;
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
    int month = monthYear - year * 100;
    return DateTime(std::max(year, 1), std::max(month, 1), 1);
}

}  // namespace kinloom
