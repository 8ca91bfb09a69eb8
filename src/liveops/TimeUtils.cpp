/*
 * Splits seconds into the largest unit that fits and the next smaller one, dropping the rest
 * without rounding: 3725 gives 1 hour and 2 minutes.
 */
#include "liveops/TimeUtils.h"

#include "foundation/localisation/TimeUnits.h"

namespace kinloom {

std::string TimeUtils::FormatTime(int32_t s) {
    using U = TimeUnits::Unit;
    if (s >= 86400) return TimeUnits::Two(s / 86400, U::Day, s % 86400 / 3600, U::Hour);
    if (s >= 3600) return TimeUnits::Two(s / 3600, U::Hour, s % 3600 / 60, U::Minute);
    if (s >= 60) return TimeUnits::Two(s / 60, U::Minute, s % 60, U::Second);
    return TimeUnits::Part(s % 60, U::Second);
}

}  // namespace kinloom
