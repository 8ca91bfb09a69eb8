/*
 * Works on clock and calendar fields, without converting between time zones or looking at the
 * kind. The epoch functions measure from one shared origin, the comparisons use year, month and
 * day, and the short text hands its units to TimeUnits.
 */
#include "foundation/util/DateTimeExtension.h"

#include "foundation/localisation/TimeUnits.h"

namespace kinloom {

using engine::DateTime;
using engine::TimeSpan;

int64_t DateTimeExtension::ConvertToEpochInSeconds(const DateTime& dateTime) {
    return (dateTime.Ticks() - OriginDateTime().Ticks()) / TimeSpan::kTicksPerSecond;
}

int DateTimeExtension::MonthDiff(const DateTime& dateTime, const DateTime& other) {
    // Signed, and days are ignored: January 2024 against November 2023 gives 12 * 1 + 1 - 11 = 2,
    // and swapping the arguments gives -2.
    return 12 * (dateTime.Year() - other.Year()) + dateTime.Month() - other.Month();
}

DateTime DateTimeExtension::NewMaxTime(const DateTime& dateTime) {
    return DateTime(dateTime.Year(), dateTime.Month(), dateTime.Day(), 23, 59, 59, 999,
                    engine::DateTimeKind::Unspecified);
}

DateTime DateTimeExtension::NewMinTime(const DateTime& dateTime) {
    return DateTime(dateTime.Year(), dateTime.Month(), dateTime.Day());
}

bool DateTimeExtension::IsSameDay(const DateTime& dateTime, const DateTime& other) {
    return dateTime.Day() == other.Day() && IsSameMonthYear(dateTime, other);
}

bool DateTimeExtension::IsSameMonthYear(const DateTime& dateTime, const DateTime& other) {
    return dateTime.Month() == other.Month() && dateTime.Year() == other.Year();
}

int DateTimeExtension::ToMonthYear(const DateTime& dateTime) { return dateTime.Year() * 100 + dateTime.Month(); }

std::string DateTimeExtension::ToPrettyShortTimeString(const TimeSpan& span) {
    using U = TimeUnits::Unit;
    // Tested from the largest unit down, so the first non-zero one leads: 90 seconds has no days
    // or hours and becomes 1 minute and 30 seconds.
    if (span.Days() >= 1) return TimeUnits::Two(span.Days(), U::Day, span.Hours(), U::Hour);
    if (span.Hours() >= 1) return TimeUnits::Two(span.Hours(), U::Hour, span.Minutes(), U::Minute);
    if (span.Minutes() >= 1) return TimeUnits::Two(span.Minutes(), U::Minute, span.Seconds(), U::Second);
    return TimeUnits::Part(span.Seconds(), U::Second);
}

}  // namespace kinloom
