/*
 * Pins the results of the time, number, angle and random helpers with small tables of inputs and
 * expected outputs. Each test builds its own inputs, so the tests need no order among themselves.
 * Tests that draw random numbers create a generator with a fixed seed and pass it in, so the draws
 * repeat from run to run. Dates go to epoch seconds or month codes through DateTimeExtension and
 * come back through IntExtension.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/FloatExtension.h"
#include "foundation/util/IntExtension.h"
#include "foundation/util/RandomRangeFloat.h"
#include "foundation/util/RandomRangeInt.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using kinloom::DateTimeExtension;
using kinloom::FloatExtension;
using kinloom::IntExtension;

// Shows at most two neighbouring units and leaves out a zero part. 86460 is one day and one
// minute: the hours are zero and minutes are too small to show beside days, so the text is "1d".
// Zero and negative counts give an empty text.
TEST(IntExtensionTest, FormatTime) {
    struct Case { int64_t n; const char* text; };
    for (auto c : {Case{0, ""}, Case{-5, ""}, Case{-90000, ""}, Case{59, "59s"}, Case{60, "1m"}, Case{61, "1m 1s"},
                   Case{3599, "59m 59s"}, Case{3600, "1h"}, Case{3660, "1h 1m"}, Case{3661, "1h 1m"},
                   Case{86400, "1d"}, Case{86460, "1d"}, Case{90000, "1d 1h"}, Case{10 * 86400 + 7200, "10d 2h"}}) {
        EXPECT_EQ(IntExtension::FormatTime(c.n), c.text) << c.n;
    }
}

// Minutes do not wrap at 60 in the short form, and hours may grow past two digits in the long one:
// 3661 gives 61:01, and 360000 gives 100 hours. Zero is still a time, while a negative count
// becomes a dash.
TEST(IntExtensionTest, Countdowns) {
    struct Case { int64_t n; const char* minutes; const char* hours; };
    for (auto c : {Case{-1, "-", "-"}, Case{0, "0:00", "00:00:00"}, Case{9, "0:09", "00:00:09"},
                   Case{65, "1:05", "00:01:05"}, Case{3600, "60:00", "01:00:00"}, Case{3661, "61:01", "01:01:01"},
                   Case{360000, "6000:00", "100:00:00"}}) {
        EXPECT_EQ(IntExtension::FormatCountdown(c.n), c.minutes) << c.n;
        EXPECT_EQ(IntExtension::FormatCountdownHour(c.n), c.hours) << c.n;
    }
    EXPECT_EQ(IntExtension::FormatNumber(-1234567, "."), "-1234567");
}

TEST(IntExtensionTest, StarsAndRanks) {
    // The first two limits belong to the better score and the last does not: 30 still earns 3
    // stars and 60 still earns 2, but 90 already earns none.
    struct Stars { int duration, stars; };
    for (auto c : {Stars{0, 3}, Stars{30, 3}, Stars{31, 2}, Stars{60, 2}, Stars{89, 1}, Stars{90, 0}, Stars{500, 0}})
        EXPECT_EQ(IntExtension::GetStarCount(c.duration, 30, 60, 90), c.stars) << c.duration;
    struct Rank { int rank; const char* text; };
    for (auto c : {Rank{1, "1st"}, Rank{2, "2nd"}, Rank{3, "3rd"}, Rank{4, "4th"}, Rank{11, "11th"},
                   Rank{21, "21th"}, Rank{22, "22th"}, Rank{0, "0th"}})
        EXPECT_EQ(IntExtension::GetRankString(c.rank), c.text) << c.rank;
}

TEST(DateTimeExtensionTest, EpochsCountClockSecondsWhateverTheKind) {
    for (auto kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified})
        EXPECT_EQ(DateTimeExtension::ToEpoch(DateTime(1970, 1, 1, 0, 0, 1, kind)), 1);
    DateTime origin = IntExtension::EpochToDateTime(0);
    EXPECT_EQ(origin, DateTimeExtension::OriginDateTime());
    EXPECT_EQ(origin.Kind(), DateTimeKind::Utc);
    // A local reading comes back as the same clock reading, to the second.
    DateTime local(2024, 3, 31, 2, 30, 15, 999, DateTimeKind::Local);
    // Clocks in Central Europe skip 02:30 on this date, so converting through such a zone would
    // move the reading. The 999 milliseconds are lost because the epoch holds whole seconds.
    DateTime back = IntExtension::EpochToDateTime(DateTimeExtension::ToEpoch(local));
    EXPECT_EQ(back, DateTime(2024, 3, 31, 2, 30, 15));
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // Truncated toward zero on both sides of the origin.
    EXPECT_EQ(DateTimeExtension::ToEpoch(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), 0);
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 58)), -2);
}

// 2222164800 is above the signed 32-bit maximum of 2147483647, and -2147483649 is one below the
// minimum, so a 32-bit step on the path would change these results.
TEST(DateTimeExtensionTest, EpochsPast2038DoNotWrap) {
    DateTime late(2040, 6, 1, 12, 0, 0);
    int64_t epoch = DateTimeExtension::ToEpoch(late);
    EXPECT_EQ(epoch, 2222164800);
    EXPECT_EQ(IntExtension::EpochToDateTime(epoch), late);
    EXPECT_EQ(DateTimeExtension::ToEpoch(DateTime(1901, 12, 13, 20, 45, 51)), -2147483649LL);
    // Far outside the calendar: clamped, never undefined.
    EXPECT_EQ(IntExtension::EpochToDateTime(INT64_MAX), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(IntExtension::EpochToDateTime(INT64_MIN), DateTime::MinValue());
}

TEST(DateTimeExtensionTest, CalendarComparisons) {
    // Compares year and month and ignores the day: (2024 * 12 + 1) - (2023 * 12 + 12) = 1, though
    // the dates are 15 days apart. The sign is positive when the first date is later.
    EXPECT_EQ(DateTimeExtension::MonthDiff(DateTime(2024, 1, 15), DateTime(2023, 12, 31)), 1);
    EXPECT_EQ(DateTimeExtension::MonthDiff(DateTime(2023, 12, 31), DateTime(2024, 1, 15)), -1);
    EXPECT_FALSE(DateTimeExtension::IsSameDay(DateTime(2024, 5, 1, 23, 59, 0), DateTime(2024, 5, 2, 0, 1, 0)));
    EXPECT_TRUE(DateTimeExtension::IsSameDay(DateTime(2024, 5, 1, 1, 0, 0, DateTimeKind::Utc),
                                             DateTime(2024, 5, 1, 22, 0, 0, DateTimeKind::Local)));
    EXPECT_FALSE(DateTimeExtension::IsSameDay(DateTime(2024, 5, 1), DateTime(2023, 5, 1)));
    EXPECT_TRUE(DateTimeExtension::IsSameMonthYear(DateTime(2024, 5, 1), DateTime(2024, 5, 31)));
    EXPECT_FALSE(DateTimeExtension::IsSameMonthYear(DateTime(2024, 5, 1), DateTime(2025, 5, 1)));

    DateTime d(2024, 2, 29, 13, 5, 7, 250, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtension::NewMinTime(d), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTimeExtension::NewResetTime(d), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTimeExtension::NewMaxTime(d), DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Unspecified));
    EXPECT_EQ(DateTimeExtension::NewMaxTime(d).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeExtensionTest, MonthCodesRoundTrip) {
    // The code is year * 100 + month. The day is lost, so the way back lands on the first of the
    // month.
    EXPECT_EQ(DateTimeExtension::ToMonthYear(DateTime(2024, 3, 17)), 202403);
    EXPECT_EQ(IntExtension::MonthYearToDateTime(202403), DateTime(2024, 3, 1));
    // A year or month of 0 is raised to 1: code 0 becomes 1 January of year 1, and 202400 becomes
    // January 2024.
    EXPECT_EQ(IntExtension::MonthYearToDateTime(0), DateTime(1, 1, 1));
    EXPECT_EQ(IntExtension::MonthYearToDateTime(202400), DateTime(2024, 1, 1));
}

// Unlike IntExtension::FormatTime, this keeps a zero second part and gives "0s" for an empty span.
// Anything smaller than the two parts shown is dropped, so 3d 4h 5m 6s becomes "3d 4h".
TEST(DateTimeExtensionTest, PrettyShortTimeShowsBothParts) {
    struct Case { TimeSpan span; const char* text; };
    for (const auto& c : {Case{TimeSpan(1, 0, 0, 0), "1d 0h"}, Case{TimeSpan(0, 2, 0, 0), "2h 0m"},
                          Case{TimeSpan(0, 0, 5, 0), "5m 0s"}, Case{TimeSpan(0, 0, 0, 30), "30s"},
                          Case{TimeSpan(), "0s"}, Case{TimeSpan(3, 4, 5, 6), "3d 4h"}}) {
        EXPECT_EQ(DateTimeExtension::ToPrettyShortTimeString(c.span), c.text) << c.text;
    }
}

// The result lies in [-180, 180), so 180 itself turns into -180. Whole turns are removed from
// either side: 1000 - 3 * 360 = -80 and -190 + 360 = 170.
TEST(FloatExtensionTest, NormalizedAngles) {
    struct Case { float in, out; };
    for (auto c : {Case{0, 0}, Case{179, 179}, Case{180, -180}, Case{-180, -180}, Case{360, 0}, Case{-190, 170},
                   Case{540, -180}, Case{720, 0}, Case{-360, 0}, Case{-720.5f, -0.5f}, Case{1000, -80}}) {
        EXPECT_FLOAT_EQ(FloatExtension::AsNormalizedAngle(c.in), c.out) << c.in;
    }
}

TEST(FloatExtensionTest, CirclesLerpAndNearness) {
    EXPECT_EQ(FloatExtension::GetCircleArea(2), 2 * 3.1415927f * 2);
    EXPECT_EQ(FloatExtension::GetCircleCircumference(2), 2 * 3.1415927f * 2);
    EXPECT_TRUE(FloatExtension::IsNearlyEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(FloatExtension::IsNearlyEqual(1.0f, 1.51f, 0.5f));
    // The factor is not clamped to 1: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_EQ(FloatExtension::Lerp(2, 4, 1.5f), 5);
}

TEST(FloatExtensionTest, RollsAtTheEnds) {
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(FloatExtension::Roll(0.99f, random));
        EXPECT_FALSE(FloatExtension::Roll(0.0f, random));
    }
}

TEST(FloatExtensionTest, WeightedIndexNeverPicksAZeroWeight) {
    engine::Random random(11);
    const std::vector<float> weights{0, 0, 5};
    const std::vector<float> mixed{1, 0, 3, 0};
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(FloatExtension::GetRandomIndex(weights, random), 2);
        EXPECT_EQ(FloatExtension::GetRandomIndex(weights, i), 2);
        int k = FloatExtension::GetRandomIndex(mixed, random);
        seen.insert(k);
        EXPECT_EQ(FloatExtension::GetRandomIndex(mixed, i), FloatExtension::GetRandomIndex(mixed, i));
    }
    // Weights 1 and 3 should both turn up in 500 draws, about 1 in 4 and 3 in 4, while the zero
    // weights at 1 and 3 never may.
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    EXPECT_EQ(FloatExtension::GetRandomIndex(std::vector<float>{1}, random), 0);
    EXPECT_EQ(FloatExtension::GetRandomIndex(std::vector<float>{1}, -1), 0);

    // Opened after the picks above so that it counts the two empty lists alone; each warns once
    // and returns -1 instead of an index.
    engine::LogCapture log;
    EXPECT_EQ(FloatExtension::GetRandomIndex(std::vector<float>{}, random), -1);
    EXPECT_EQ(FloatExtension::GetRandomIndex(std::vector<float>{}, 3), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(FloatExtensionTest, RangesOfAGivenGenerator) {
    // Two generators with one seed run in step: a feeds the code under test and b supplies the
    // expected values. Each Range call must take as many draws as its counterpart on b, or later
    // passes would differ.
    engine::Random a(5), b(5);
    for (int i = 0; i < 100; ++i) {
        double d = b.NextDouble();
        EXPECT_EQ(FloatExtension::Range(a, 2.0f, 4.0f), static_cast<float>(2.0 + d * 2.0));
        int n = FloatExtension::Range(a, 3, 6);
        EXPECT_EQ(n, b.Range(3, 6));
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6);
    }
}

TEST(RandomRangeTest, IntegerRangesInSteps) {
    engine::Random random(3);
    struct Case { int min, max, step; std::set<int> values; };
    // Values are min + k * step up to and including max: 2 to 9 by 3 gives 2, 5 and 8, since 11 is
    // past the end. A step of zero or below, or a max below min, leaves just min.
    for (const auto& c : {Case{2, 9, 3, {2, 5, 8}}, Case{2, 9, 0, {2}}, Case{2, 9, -1, {2}}, Case{5, 5, 1, {5}},
                          Case{0, 4, 2, {0, 2, 4}}, Case{9, 2, 3, {9}}}) {
        kinloom::RandomRangeInt range(c.min, c.max, c.step);
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(range.Get(random));
        EXPECT_EQ(seen, c.values) << c.min << ".." << c.max << " step " << c.step;
    }
}

TEST(RandomRangeTest, FloatRangesIncludeTheirEndsAndReadTheirFields) {
    engine::Random random(4);
    kinloom::RandomRangeFloat range(1.5f, 2.5f);
    for (int i = 0; i < 300; ++i) {
        float v = range.Get(random);
        EXPECT_GE(v, 1.5f);
        EXPECT_LE(v, 2.5f);
    }
    auto j = engine::Json::parse(R"({"_minValue": 3, "_maxValue": 9, "_step": 2})");
    auto r = kinloom::RandomRangeInt::FromJson(j);
    EXPECT_EQ(r.MinValue(), 3);
    EXPECT_EQ(r.MaxValue(), 9);
    EXPECT_EQ(kinloom::RandomRangeInt::FromJson(r.ToJson()).Step(), 2);
    EXPECT_EQ(kinloom::RandomRangeFloat::FromJson(range.ToJson()).MaxValue(), 2.5f);
}
