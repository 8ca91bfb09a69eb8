#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond +
                 milliseconds * kTicksPerMillisecond) {}
    // Rounded to the nearest millisecond, as the game's timers expect.
    static TimeSpan FromDays(double d);
    static TimeSpan FromHours(double h);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMilliseconds(double ms);

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole parts, truncated toward zero (negative spans give negative parts).
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Month and day names for formatting ("MMM", "MMMM", "ddd", "dddd", "tt"). English unless the caller passes
// the active language's names.
struct DateNames {
    std::array<std::string, 12> months;
    std::array<std::string, 12> monthsShort;
    std::array<std::string, 7> days;
    std::array<std::string, 7> daysShort;
    std::string am, pm;
    static const DateNames& English();
};

// A date and time of day in ticks of 100 ns since 0001-01-01 00:00, with a kind. Device local time goes
// through the C library's time zone (localtime_r), so daylight-saving changes are the system's.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Out-of-range parts are clamped into a valid date (never throws).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind);

    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue();
    static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }
    // Through the game clock (see Clock).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t ms);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    // Seconds since 1970-01-01 UTC (a local time is converted first; an unspecified one counts as UTC).
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;
    // Unspecified counts as UTC here and as local in ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    // The day is clamped to the new month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    // By ticks only; the kind does not take part.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Custom patterns: d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH, m mm, s ss, f..fffffff, tt, K,
    // 'literal' and \c; one-letter standard forms: "d" (MM/dd/yyyy), "D", "t" (HH:mm), "T" (HH:mm:ss),
    // "g", "G", "s" (sortable), "o" (round trip), "u". A malformed pattern is written as far as it reads.
    std::string ToString(std::string_view format, const DateNames& names = DateNames::English()) const;
    // "MM/dd/yyyy HH:mm:ss"
    std::string ToString() const;
    // The round-trip form ("o"): 2024-02-29T13:05:00.0000000Z for UTC, no suffix for unspecified, the offset
    // for local.
    std::string ToIso8601() const { return ToString("o"); }
    // Reads the round-trip and sortable forms, "yyyy-MM-dd[ HH:mm[:ss]]" and "MM/dd/yyyy HH:mm:ss".
    // A "Z" gives UTC, an offset gives local time.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Where "now" comes from. The game clock (DateTime::Now) and the live-ops stand-in's clock can be replaced
// by tests and debug tools.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    DateTime Now() const { return UtcNow().ToLocalTime(); }
    static const Clock& System();
    static const Clock& Game();
    // nullptr: back to the system clock. The clock must outlive its use.
    static void SetGame(const Clock* clock);
};

// A clock that stands still until told otherwise.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime utcNow = DateTime::FromUnixSeconds(0)) : now_(utcNow.WithKind(DateTimeKind::Utc)) {}
    DateTime UtcNow() const override { return now_; }
    void Set(DateTime utcNow) { now_ = utcNow.WithKind(DateTimeKind::Utc); }
    void Advance(TimeSpan span) { now_ = now_ + span; }

private:
    DateTime now_;
};

}  // namespace engine
