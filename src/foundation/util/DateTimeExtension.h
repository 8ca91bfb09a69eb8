#pragma once
#include <cstdint>
#include <string>

#include "engine/DateTime.h"

namespace kinloom {

// Epochs, calendar comparisons and short span texts. Epochs are whole seconds between clock readings: the
// argument's reading minus the origin's, whatever its kind, so a local reading gives local clock seconds and
// EpochToDateTime gives that reading back. They are 64-bit, so dates after 2038 do not wrap.
class DateTimeExtension {
public:
    // 1970-01-01 00:00:00 UTC.
    static engine::DateTime OriginDateTime() { return engine::DateTime::UnixEpoch(); }

    static int64_t ToEpoch(const engine::DateTime& dateTime) { return ConvertToEpochInSeconds(dateTime); }
    // Truncated toward zero.
    static int64_t ConvertToEpochInSeconds(const engine::DateTime& dateTime);
    static int64_t ToUnixTimestamp(const engine::DateTime& dateTime) { return ConvertToUnixInSeconds(dateTime); }
    static int64_t ConvertToUnixInSeconds(const engine::DateTime& dateTime) { return ConvertToEpochInSeconds(dateTime); }

    // Whole months between the two, by year and month only.
    static int MonthDiff(const engine::DateTime& dateTime, const engine::DateTime& other);
    // The same day at 23:59:59.999 / 00:00:00.000, kind unspecified.
    static engine::DateTime NewMaxTime(const engine::DateTime& dateTime);
    static engine::DateTime NewMinTime(const engine::DateTime& dateTime);
    // The daily reset moment.
    static engine::DateTime NewResetTime(const engine::DateTime& dateTime) { return NewMinTime(dateTime); }
    static bool IsSameDay(const engine::DateTime& dateTime, const engine::DateTime& other);
    static bool IsSameMonthYear(const engine::DateTime& dateTime, const engine::DateTime& other);
    // year * 100 + month.
    static int ToMonthYear(const engine::DateTime& dateTime);
    // "1d 0h", "2h 0m", "5m 0s", "30s": the second part always shows.
    static std::string ToPrettyShortTimeString(const engine::TimeSpan& timeSpan);
};

}  // namespace kinloom
