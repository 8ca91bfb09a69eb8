/*
 * Does calendar arithmetic, formatting and parsing on one 64-bit tick count. Dates pass through a
 * day number: TicksOf packs clamped parts into ticks, and CivilOf unpacks ticks into year, month
 * and day. "Now" flows from the game clock, or the system clock when none is set, through UtcNow
 * to Now and Today. Conversions between local time and UTC ask the C library for the time zone.
 * Operations return new values and leave their operands unchanged.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Days from 0001-01-01, where ticks start, to 1970-01-01, where the day numbers below start. It
// must agree with kUnixEpochTicks: 719162 days of ticks give exactly that value.
constexpr int64_t kDaysTo1970 = 719162;
constexpr int64_t kMaxTicks = 3652059 * TimeSpan::kTicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of its year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to get the floor. An era
    // is 400 years, or 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, with March 1 as 0. For 1970-01-01 the month index is 10, giving
    // 1532 / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, with the same March-based years and eras. Day 0 becomes 719468,
// then era 4, yoe 369, doy 306 and mp 10, which reads as 1970-01-01.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: without it, doe 146096 would give year 400 instead of 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that DaysFromCivil took them from.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysTo1970); }

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, kMaxTicks); }

int64_t TicksOf(int y, int mo, int d, int h, int mi, int s, int ms) {
    // Year and month are clamped before the day, because the day's upper limit depends on both and
    // DaysInMonth gives 0 for a month out of range. 2023-02-31 becomes 2023-02-28.
    y = std::clamp(y, 1, 9999);
    mo = std::clamp(mo, 1, 12);
    d = std::clamp(d, 1, DateTime::DaysInMonth(y, mo));
    int64_t days = DaysFromCivil(y, mo, d) + kDaysTo1970;
    int64_t t = days * TimeSpan::kTicksPerDay + std::clamp(h, 0, 23) * TimeSpan::kTicksPerHour +
                std::clamp(mi, 0, 59) * TimeSpan::kTicksPerMinute + std::clamp(s, 0, 59) * TimeSpan::kTicksPerSecond +
                std::clamp(ms, 0, 999) * TimeSpan::kTicksPerMillisecond;
    return t;
}

// Converts a count of units to ticks by way of whole milliseconds, with halves rounded away from
// zero. 1.0006 seconds is 1000.6 ms, so it becomes 1001 ms or 10010000 ticks.
int64_t RoundedTicks(double value, int64_t scale) {
    double ms = std::round(value * (static_cast<double>(scale) / TimeSpan::kTicksPerMillisecond));
    return static_cast<int64_t>(ms) * TimeSpan::kTicksPerMillisecond;
}

// Division rounded down, where plain C++ division rounds toward zero. -1 / 1000 is 0, but here the
// remainder and the differing signs subtract one and give -1. Times before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The local offset from UTC at a UTC instant, in seconds.
int64_t LocalOffsetAt(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // If the C library cannot convert the time, the offset is 0 and local time equals UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// Held as an engine module, so the replacement clock goes with the current engine. The pointer
// does not own the clock.
struct GameClockSlot {
    const Clock* clock = nullptr;
};
// Null both when there is no slot and when the slot is empty; Clock::Game then takes the system
// clock.
const Clock* GameClock() {
    auto* slot = Engine::CurrentModule<GameClockSlot>();
    return slot ? slot->clock : nullptr;
}

class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        // One tick is 100 ns, hence the division.
        return DateTime::UnixEpoch().AddTicks(ns / 100);
    }
};

// Pads with zeros to at least the given width and never cuts digits off. The sign is not counted
// in the width: -5 at width 2 gives "-05".
void Pad(std::string& out, int64_t v, int width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (v < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double d) { return TimeSpan(RoundedTicks(d, kTicksPerDay)); }
TimeSpan TimeSpan::FromHours(double h) { return TimeSpan(RoundedTicks(h, kTicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double m) { return TimeSpan(RoundedTicks(m, kTicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double s) { return TimeSpan(RoundedTicks(s, kTicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(RoundedTicks(ms, kTicksPerMillisecond)); }

std::string TimeSpan::ToString() const {
    std::string out;
    int64_t t = ticks_;
    if (t < 0) {
        out += '-';
        t = -t;
    }
    // Days appear only when there is at least one: 26 hours print as "1.02:00:00".
    if (t >= kTicksPerDay) {
        out += std::to_string(t / kTicksPerDay);
        out += '.';
    }
    Pad(out, t / kTicksPerHour % 24, 2);
    out += ':';
    Pad(out, t / kTicksPerMinute % 60, 2);
    out += ':';
    Pad(out, t / kTicksPerSecond % 60, 2);
    // A fraction is written with all seven digits or not at all, so 1.5 seconds print as
    // "00:00:01.5000000".
    if (t % kTicksPerSecond) {
        out += '.';
        Pad(out, t % kTicksPerSecond, 7);
    }
    return out;
}

const DateNames& DateNames::English() {
    static const DateNames names{
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
         "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        "AM",
        "PM"};
    return names;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(TicksOf(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::MaxValue() { return DateTime(kMaxTicks); }
// Now and Today are built on this, so replacing the game clock moves all three.
DateTime DateTime::UtcNow() { return Clock::Game().UtcNow(); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }
DateTime DateTime::FromUnixSeconds(int64_t seconds) { return UnixEpoch().AddTicks(seconds * TimeSpan::kTicksPerSecond); }
DateTime DateTime::FromUnixMilliseconds(int64_t ms) { return UnixEpoch().AddTicks(ms * TimeSpan::kTicksPerMillisecond); }

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Returns 0 for a month outside 1 to 12, so callers check or clamp the month first.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
// Sunday is 0 in the enum, so adding one to day 0 gives 1, Monday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    // The difference from January 1 starts at 0, hence the final + 1: 2024-03-01 is 60 days on, so
    // day 61.
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

int64_t DateTime::ToUnixMilliseconds() const {
    const DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
    // Rounds down, so half a millisecond before 1970 is -1 and not 0.
    return FloorDiv(utc.ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

int64_t DateTime::ToUnixSeconds() const {
    const DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
    return FloorDiv(utc.ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The offset is looked up for this instant in whole seconds but added to the full tick count,
    // so the fraction of a second survives.
    int64_t seconds = FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    return DateTime(ClampTicks(ticks_ + LocalOffsetAt(seconds) * TimeSpan::kTicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    Civil c = CivilOf(ticks_);
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = Hour();
    tm.tm_min = Minute();
    tm.tm_sec = Second();
    // -1 lets the C library decide whether daylight-saving time applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // When mktime returns -1, the ticks stay as they are and only the kind becomes UTC.
    if (t == static_cast<std::time_t>(-1)) return DateTime(ticks_, DateTimeKind::Utc);
    // std::tm stops at seconds, so the rest is carried over separately.
    int64_t sub = ticks_ % TimeSpan::kTicksPerSecond;
    return DateTime(ClampTicks(kUnixEpochTicks + static_cast<int64_t>(t) * TimeSpan::kTicksPerSecond + sub), DateTimeKind::Utc);
}

// The other Add methods, apart from AddMonths, end here. The result stops at the first or last
// representable tick, and the kind is kept.
DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(ClampTicks(ticks_ + ticks), kind_); }
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(RoundedTicks(ms, TimeSpan::kTicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(RoundedTicks(s, TimeSpan::kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(RoundedTicks(m, TimeSpan::kTicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(RoundedTicks(h, TimeSpan::kTicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return AddTicks(RoundedTicks(d, TimeSpan::kTicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilOf(ticks_);
    // Counts months from year 0 with January as 0, so carrying over years is one floored division.
    // October 2023 minus 10 months is 24275, which splits into year 2022 and remainder 11,
    // December.
    int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int y = static_cast<int>(std::clamp<int64_t>(FloorDiv(total, 12), 1, 9999));
    int m = static_cast<int>(total - FloorDiv(total, 12) * 12) + 1;
    int d = std::min(c.day, DaysInMonth(y, m));
    // The time of day is added back unchanged, since only the date was rebuilt.
    return DateTime(DaysFromCivil(y, m, d) * TimeSpan::kTicksPerDay + kDaysTo1970 * TimeSpan::kTicksPerDay +
                        ticks_ % TimeSpan::kTicksPerDay,
                    kind_);
}

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

std::string DateTime::ToString(std::string_view format, const DateNames& names) const {
    // A lone letter is looked up as a standard form, and its custom pattern goes through this
    // method again. Other single characters fall through and are read as custom patterns, so "M"
    // prints the month number.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd': return ToString("MM/dd/yyyy", names);
            case 'D': return ToString("dddd, dd MMMM yyyy", names);
            case 't': return ToString("HH:mm", names);
            case 'T': return ToString("HH:mm:ss", names);
            case 'g': return ToString("MM/dd/yyyy HH:mm", names);
            case 'G': return ToString("MM/dd/yyyy HH:mm:ss", names);
            case 's': return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss", names);
            case 'u': return ToString("yyyy'-'MM'-'dd HH':'mm':'ss'Z'", names);
            case 'o':
            case 'O': return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", names);
            default: break;
        }
    }
    const Civil c = CivilOf(ticks_);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        // The length of the run of equal characters selects the form, and i moves on by n at the
        // end. Cases that use up a different number of characters overwrite n.
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch) ++n;
        switch (ch) {
            case 'd':
                if (n <= 2) Pad(out, c.day, static_cast<int>(n));
                else out += (n == 3 ? names.daysShort : names.days)[static_cast<int>(DayOfWeek())];
                break;
            case 'M':
                if (n <= 2) Pad(out, c.month, static_cast<int>(n));
                else out += (n == 3 ? names.monthsShort : names.months)[c.month - 1];
                break;
            case 'y':
                if (n <= 2) Pad(out, c.year % 100, static_cast<int>(n));
                else Pad(out, c.year, static_cast<int>(n));
                break;
            // Hours 0 and 12 both show as 12 on the 12-hour clock.
            case 'h': Pad(out, Hour() % 12 == 0 ? 12 : Hour() % 12, static_cast<int>(std::min<size_t>(n, 2))); break;
            case 'H': Pad(out, Hour(), static_cast<int>(std::min<size_t>(n, 2))); break;
            case 'm': Pad(out, Minute(), static_cast<int>(std::min<size_t>(n, 2))); break;
            case 's': Pad(out, Second(), static_cast<int>(std::min<size_t>(n, 2))); break;
            case 'f':
            case 'F': {
                size_t digits = std::min<size_t>(n, 7);
                std::string frac;
                Pad(frac, ticks_ % TimeSpan::kTicksPerSecond, 7);
                // Digits are cut, not rounded: .9999999 with "fff" prints 999.
                frac.resize(digits);
                // 'F' drops trailing zeros, and also the dot already written if nothing is left.
                // With "ss.FFF", 5.25 seconds print as "05.25" and 5 seconds as "05".
                if (ch == 'F') {
                    while (!frac.empty() && frac.back() == '0') frac.pop_back();
                    if (frac.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += frac;
                break;
            }
            case 't': {
                const std::string& s = Hour() < 12 ? names.am : names.pm;
                out += n == 1 ? s.substr(0, 1) : s;
                break;
            }
            case 'K':
                if (kind_ == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (kind_ == DateTimeKind::Local) {
                    // The offset in minutes valid at this very instant, so it follows
                    // daylight-saving time.
                    int64_t off = LocalOffsetAt(ToUnixSeconds()) / 60;
                    // The sign is written apart from the hours, so an offset of -30 minutes keeps
                    // it and prints as "-00:30".
                    out += off < 0 ? '-' : '+';
                    Pad(out, std::abs(off) / 60, 2);
                    out += ':';
                    Pad(out, std::abs(off) % 60, 2);
                }
                // Takes one K at a time, so a run repeats the zone.
                n = 1;
                break;
            case '\'':
            case '"': {
                // Copies the text up to the matching quote, or up to the end of the pattern if
                // none follows. The other kind of quote may appear inside.
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                n = std::min(end + 1, format.size()) - i;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                // Skips the escaped character too. After a trailing backslash i passes the end,
                // which simply stops the loop.
                n = 2;
                break;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Reads exactly the given number of digits, and moves the position only on success.
    auto num = [&](size_t& p, size_t digits, int& v) {
        if (p + digits > text.size()) return false;
        v = 0;
        for (size_t k = 0; k < digits; ++k) {
            char ch = text[p + k];
            if (ch < '0' || ch > '9') return false;
            v = v * 10 + (ch - '0');
        }
        p += digits;
        return true;
    };
    // Moves on only when the character matches, so it serves for required separators and for
    // optional parts alike.
    auto lit = [&](size_t& p, char ch) {
        if (p < text.size() && text[p] == ch) {
            ++p;
            return true;
        }
        return false;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    size_t p = 0;
    // A slash in third place marks the month-first form. The length test comes first so that the
    // index is valid.
    if (text.size() >= 10 && text[2] == '/') {
        if (!num(p, 2, mo) || !lit(p, '/') || !num(p, 2, d) || !lit(p, '/') || !num(p, 4, y)) return std::nullopt;
    } else if (!num(p, 4, y) || !lit(p, '-') || !num(p, 2, mo) || !lit(p, '-') || !num(p, 2, d)) {
        return std::nullopt;
    }
    int64_t frac = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetMinutes = 0;
    bool hasOffset = false;
    // A date alone is accepted and means midnight with unspecified kind.
    if (p < text.size()) {
        if (!lit(p, 'T') && !lit(p, ' ')) return std::nullopt;
        if (!num(p, 2, h) || !lit(p, ':') || !num(p, 2, mi)) return std::nullopt;
        if (lit(p, ':') && !num(p, 2, s)) return std::nullopt;
        if (lit(p, '.')) {
            int64_t scale = TimeSpan::kTicksPerSecond;
            size_t start = p;
            while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
                // Each digit is worth a tenth of the one before: ".25" gives 2000000 + 500000
                // ticks. After seven digits scale is 0, so further digits are read but add
                // nothing.
                scale /= 10;
                frac += (text[p] - '0') * scale;
                ++p;
            }
            if (p == start) return std::nullopt;
        }
        if (lit(p, 'Z')) {
            kind = DateTimeKind::Utc;
        } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            int sign = text[p++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!num(p, 2, oh) || !lit(p, ':') || !num(p, 2, om)) return std::nullopt;
            offsetMinutes = sign * (oh * 60 + om);
            hasOffset = true;
        }
        if (p != text.size()) return std::nullopt;
    }
    // Must come before TicksOf, which would quietly clamp February 30 to the month's last day
    // instead of rejecting it. The month is tested before DaysInMonth uses it.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    // The fraction is added as ticks because TicksOf takes nothing finer than milliseconds.
    DateTime dt(TicksOf(y, mo, d, h, mi, s, 0) + frac, kind);
    // Subtracting the offset gives UTC, which is then shown in the device's zone: 12:00+02:00 is
    // 10:00 UTC.
    if (hasOffset)
        return DateTime(dt.ticks_ - offsetMinutes * TimeSpan::kTicksPerMinute, DateTimeKind::Utc).ToLocalTime();
    return dt;
}

const Clock& Clock::System() {
    static const SystemClock clock;
    return clock;
}

const Clock& Clock::Game() { return GameClock() ? *GameClock() : System(); }
void Clock::SetGame(const Clock* clock) {
    // A replaced clock belongs to its run; the next one starts on the system clock.
    if (!clock) {
        // Clearing uses the plain lookup, so without a slot there is nothing to do.
        if (auto* slot = Engine::CurrentModule<GameClockSlot>()) slot->clock = nullptr;
    } else if (auto* slot = Engine::CurrentModuleToWrite<GameClockSlot>("Clock", "a game clock")) {
        slot->clock = clock;
    }
}

}  // namespace engine
