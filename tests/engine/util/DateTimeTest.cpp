/*
 * Checks a calendar type from the outside: date parts, epoch seconds, arithmetic, local time, text
 * in both directions and the source of the current time. The first test sends a table of instants
 * through the same round trip, while the others state one expected value per line. Two tests lean
 * on state outside the values themselves: one works under a scoped time zone, the other installs a
 * clock that has to be taken out again before the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "support/InTimeZone.h"

using namespace engine;

namespace {

using testsupport::InTimeZone;

}  // namespace

TEST(DateTime, PartsAcrossAMonthEndAndALeapDay) {
    struct Case {
        DateTime t;
        int year, month, day;
        DayOfWeek dow;
        int64_t epoch;
    };
    // Half an hour before a month end: one hour more adds 3600 to the epoch (1706743800 to
    // 1706747400) and has to move day, month and weekday together.
    const DateTime jan31(2024, 1, 31, 23, 30, 0, DateTimeKind::Utc);
    const Case cases[] = {
        {jan31, 2024, 1, 31, DayOfWeek::Wednesday, 1706743800},
        {jan31.AddHours(1), 2024, 2, 1, DayOfWeek::Thursday, 1706747400},
        {DateTime(2024, 2, 28, DateTimeKind::Utc).AddDays(1), 2024, 2, 29, DayOfWeek::Thursday, 1709164800},
        {DateTime(2024, 2, 29, DateTimeKind::Utc).AddDays(1), 2024, 3, 1, DayOfWeek::Friday, 1709251200},
        {DateTime(2023, 2, 28, DateTimeKind::Utc).AddDays(1), 2023, 3, 1, DayOfWeek::Wednesday, 1677628800},
        {DateTime(2023, 12, 31, 12, 0, 0, DateTimeKind::Utc).AddDays(1), 2024, 1, 1, DayOfWeek::Monday, 1704110400},
        {DateTime(2000, 2, 29, DateTimeKind::Utc), 2000, 2, 29, DayOfWeek::Tuesday, 951782400},
        {DateTime::FromUnixSeconds(0), 1970, 1, 1, DayOfWeek::Thursday, 0},
        // Past 2038: epochs are 64-bit.
        {DateTime::FromUnixSeconds(4102444800), 2100, 1, 1, DayOfWeek::Friday, 4102444800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t.ToIso8601());
        EXPECT_EQ(c.t.Year(), c.year);
        EXPECT_EQ(c.t.Month(), c.month);
        EXPECT_EQ(c.t.Day(), c.day);
        EXPECT_EQ(c.t.DayOfWeek(), c.dow);
        EXPECT_EQ(c.t.ToUnixSeconds(), c.epoch);
        // The way back from the epoch has to meet the same instant, so an error made equally in
        // both directions is still caught by the literal epoch above.
        EXPECT_EQ(DateTime::FromUnixSeconds(c.epoch), c.t);
    }
    // 31 days of January, 29 of February in a leap year, and one: 61.
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    // Adding months or years keeps the day where it can and otherwise takes the last day of the
    // target month; it does not spill into March.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-3), DateTime(2023, 12, 15));
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
    // Divisible by 100 but not by 400, so not a leap year; 2000 is divisible by both.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
}

TEST(DateTime, LocalTimeAcrossADaylightSavingChange) {
    // The zone holds until the end of the test, which makes the expected wall times independent of
    // the machine's own setting.
    InTimeZone berlin("Europe/Berlin");
    // Spring forward: 2024-03-31 01:00 UTC is 02:00 CET -> 03:00 CEST.
    const DateTime before = DateTime(2024, 3, 31, 0, 30, 0, DateTimeKind::Utc);
    // 00:30 UTC reads 01:30 at +01:00; an hour later 01:30 UTC is past the change and reads 03:30
    // at +02:00.
    const DateTime after = before.AddHours(1);
    EXPECT_EQ(before.ToLocalTime().ToString("yyyy-MM-dd HH:mm"), "2024-03-31 01:30");
    EXPECT_EQ(after.ToLocalTime().ToString("yyyy-MM-dd HH:mm"), "2024-03-31 03:30");
    EXPECT_EQ(after.ToLocalTime().ToString("o"), "2024-03-31T03:30:00.0000000+02:00");
    // Subtracting two local values compares clock readings, 03:30 less 01:30, without their
    // offsets. Code that needs elapsed time across a change has to go through epochs, as the next
    // line does.
    EXPECT_EQ((after.ToLocalTime() - before.ToLocalTime()).TotalHours(), 2.0) << "wall clock jumps an hour";
    EXPECT_EQ(after.ToLocalTime().ToUnixSeconds() - before.ToLocalTime().ToUnixSeconds(), 3600) << "epochs do not";
    EXPECT_EQ(after.ToLocalTime().ToUniversalTime(), after);
    // Fall back: the day of 2024-10-27 lasts 25 hours of wall time; the date parts stay right.
    const DateTime lateOctober = DateTime(2024, 10, 26, 22, 30, 0, DateTimeKind::Utc).ToLocalTime();
    // 22:30 UTC is 00:30 on the 27th, still at the summer offset of two hours.
    EXPECT_EQ(lateOctober.Day(), 27);
    EXPECT_EQ(lateOctober.Hour(), 0);
    EXPECT_EQ(lateOctober.DayOfWeek(), DayOfWeek::Sunday);
    const DateTime nextMidnight = DateTime(2024, 10, 27, 23, 0, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(nextMidnight.ToString("dd MMM HH:mm"), "28 Oct 00:00");
    // From 22:30 UTC to 23:00 UTC the next day is 24.5 hours, although the local clock runs only
    // from 00:30 to midnight: the repeated hour makes up the difference.
    EXPECT_EQ(nextMidnight.ToUnixSeconds() - lateOctober.ToUnixSeconds(), 24 * 3600 + 1800);
    // The offset is that of the date itself, not of today: one hour at noon on the day of the
    // change, two in July.
    EXPECT_EQ(DateTime(2024, 10, 27, 12, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 11);
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 10);
}

TEST(DateTime, FormatsParsingAndSpans) {
    const DateTime t(2024, 2, 29, 13, 5, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(t.ToString("o"), "2024-02-29T13:05:09.2500000Z");
    EXPECT_EQ(t.ToString(), "02/29/2024 13:05:09");
    EXPECT_EQ(t.ToString("MMMM"), "February");
    EXPECT_EQ(t.ToString("MMM dd"), "Feb 29");
    EXPECT_EQ(t.ToString("dddd, d.M.yy h:mm tt"), "Thursday, 29.2.24 1:05 PM");
    // Quoted text and letters after a backslash are copied as they stand, so this h is not read as
    // an hour.
    EXPECT_EQ(t.ToString("HH'h' \\a\\t ss.fff"), "13h at 09.250");
    EXPECT_EQ(DateTime::Parse(t.ToIso8601()), t);
    // Kind is checked on its own because equality does not show it: the clock test below finds a
    // UTC time equal to one built without a kind.
    EXPECT_EQ(DateTime::Parse(t.ToIso8601())->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Parse("2024-02-29"), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime::Parse("02/29/2024 13:05:09"), DateTime(2024, 2, 29, 13, 5, 9));
    // Besides plain nonsense, the list has a leap day in a common year, a month and an hour out of
    // range, and a valid date with text left over.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-02-29T25:00", "tomorrow", "2024-02-29 12:00 junk"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    // The sign stands once in front of the whole span: minus 90 seconds is minus one minute
    // thirty.
    EXPECT_EQ(TimeSpan::FromSeconds(-90).ToString(), "-00:01:30");
    // 3661 seconds are 1 h 1 min 1 s; Minutes gives that middle part, whereas TotalMinutes
    // converts the whole span.
    EXPECT_EQ(TimeSpan::FromSeconds(3661).Minutes(), 1);
    EXPECT_EQ(TimeSpan::FromHours(1.5).TotalMinutes(), 90.0);
}

TEST(DateTime, TheGameClockCanBeReplaced) {
    Engine run;  // the replaced clock belongs to the run
    ManualClock clock(DateTime(2024, 12, 24, 18, 0, 0, DateTimeKind::Utc));
    Clock::SetGame(&clock);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 12, 24, 18, 0, 0));
    // 18:00 plus seven hours is 01:00 on the next day, so the date has to change too.
    clock.Advance(TimeSpan::FromHours(7));
    EXPECT_EQ(DateTime::UtcNow().Day(), 25);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // The clock is a local object installed by address, so it is taken out before it goes out of
    // scope; the real time is read again from here on.
    Clock::SetGame(nullptr);
    EXPECT_GT(DateTime::UtcNow().Year(), 2023);
}
