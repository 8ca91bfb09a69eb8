/*
 * Turns values into text and fills numbered placeholders in a format string. FormatArgs scans the
 * string from left to right and hands each argument with its specifier to FormatValue, which picks
 * plain text, a standard letter format or a custom pattern. The fixed-point formats and the custom
 * patterns share Fixed, which rounds on a decimal string, so grouping, padding and signs are
 * handled on characters afterwards. A letter format that does not fit the value gives nullopt:
 * FormatArgs then logs a warning and returns its input unchanged, while ToText falls back to plain
 * text.
 */
#include "engine/Format.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

using Kind = FormatArg::Kind;

// FormatValue tests this first, so a specifier has no effect on Bool and Text. Standard and Custom
// rely on that and read their argument as a number without checking again.
bool IsNumber(const FormatArg& v) { return v.GetKind() != Kind::Bool && v.GetKind() != Kind::Text; }
bool IsIntegral(const FormatArg& v) { return v.GetKind() == Kind::Int || v.GetKind() == Kind::UInt; }
// signbit is also true for -0.0, so code that prints a sign must rule out zero itself, as Sign
// does.
bool IsNegative(const FormatArg& v) {
    return (v.GetKind() == Kind::Int && v.Int() < 0) || ((v.GetKind() == Kind::Float || v.GetKind() == Kind::Double) && std::signbit(v.Number()));
}

// A number as decimal digits, rounded half away from zero at a fixed number of fraction digits.
struct Digits {
    std::string whole;  // no leading zeros, "0" for zero
    std::string frac;
    bool negative = false;
    // Looks at the digits after rounding, so -0.004 at two places is zero and Sign prints no
    // minus.
    bool IsZero() const {
        return whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    }
};

// `shift` moves the decimal point right (2 for percent, -3 per scaling comma).
Digits Fixed(const FormatArg& v, int fracDigits, int shift = 0) {
    Digits d;
    d.negative = IsNegative(v);
    std::string text;
    // Spare digits past the requested ones: the digit that decides the rounding always exists, and
    // it comes from the stored value. 2.675 is held as 2.67499..., so two places give 2.67.
    int extra = 25;
    if (IsIntegral(v)) {
        // Negating v + 1 and adding the 1 back as unsigned covers the lowest int64_t, whose plain
        // negation would overflow.
        uint64_t mag = v.GetKind() == Kind::UInt ? v.UInt()
                       : v.Int() < 0             ? static_cast<uint64_t>(-(v.Int() + 1)) + 1
                                                 : static_cast<uint64_t>(v.Int());
        // Integers never pass through a double, which would lose digits past 2^53.
        text = std::to_string(mag) + "." + std::string(static_cast<size_t>(fracDigits + extra + std::max(shift, 0)), '0');
    } else {
        text = fmt::format("{:.{}f}", std::fabs(v.Number()), fracDigits + extra + std::max(shift, 0));
    }
    size_t point = text.find('.');
    std::string whole = text.substr(0, point), frac = text.substr(point + 1);
    // The point moves by cutting the string, not by multiplying, so no binary error creeps in.
    // 0.125 with shift 2 becomes whole "012" and a fraction starting with "5".
    if (shift > 0) {
        whole += frac.substr(0, static_cast<size_t>(shift));
        frac.erase(0, static_cast<size_t>(shift));
    } else if (shift < 0) {
        size_t n = static_cast<size_t>(-shift);
        // Keeps one digit left of the point: 5 with shift -3 is padded to "0005", then splits into
        // "0" and "005...".
        if (whole.size() < n + 1) whole.insert(0, n + 1 - whole.size(), '0');
        frac.insert(0, whole.substr(whole.size() - n));
        whole.erase(whole.size() - n);
    }
    // One digit decides: 0.125 at two places has '5' next and becomes 0.13. The sign is held
    // apart, so negative values also round away from zero.
    bool up = frac[static_cast<size_t>(fracDigits)] >= '5';
    frac.resize(static_cast<size_t>(fracDigits));
    if (up) {
        // The carry has to cross the point, so both parts are joined. 9.996 at two places gives
        // "999", which turns to "000" and then "1000"; lengthening whole by one makes the split
        // come out as "10" and "00".
        std::string all = whole + frac;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            all.insert(0, "1");
            whole.insert(0, "0");
        } else {
            ++all[static_cast<size_t>(i)];
        }
        whole = all.substr(0, whole.size());
        frac = all.substr(whole.size());
    }
    // Shifting can leave zeros in front. An all-zero part shrinks to exactly "0", the form Custom
    // compares with.
    size_t nz = whole.find_first_not_of('0');
    d.whole = nz == std::string::npos ? "0" : whole.substr(nz);
    d.frac = frac;
    return d;
}

std::string Grouped(const std::string& whole) {
    std::string out;
    int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // '2' and one before '5'. Pass digits only, since a leading '-' would be counted as a
        // digit.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[static_cast<size_t>(i)];
    }
    return out;
}

std::string Sign(const Digits& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string PlainText(const FormatArg& v) {
    switch (v.GetKind()) {
        case Kind::Int: return std::to_string(v.Int());
        case Kind::UInt: return std::to_string(v.UInt());
        case Kind::Bool: return BoolText(v.Int() != 0);
        case Kind::Text: return std::string(v.Text());
        case Kind::Float:
        case Kind::Double: {
            double d = v.Number();
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
            // A Float is printed at its own width: 0.1f gives "0.1", where the widened double
            // would show 0.10000000149011612.
            std::string s = v.GetKind() == Kind::Float ? fmt::format("{}", static_cast<float>(d)) : fmt::format("{}", d);
            for (char& c : s)
                if (c == 'e') c = 'E';
            return s == "-0" ? "0" : s;
        }
    }
    return {};
}

std::optional<std::string> Standard(const FormatArg& v, char letter, int precision) {
    const bool given = precision >= 0;
    // Infinity and NaN have no digits or point for Fixed to split. Integers skip the test because
    // their value is not in Number().
    if (!IsIntegral(v) && !std::isfinite(v.Number())) return PlainText(v);
    switch (letter) {
        case 'D':
        case 'd': {
            if (!IsIntegral(v)) return std::nullopt;
            Digits d = Fixed(v, 0);
            std::string w = d.whole;
            // Zeros go between sign and digits, so -5 with "D3" gives "-005". A missing precision
            // is -1 and never pads.
            if (static_cast<int>(w.size()) < precision) w.insert(0, static_cast<size_t>(precision) - w.size(), '0');
            return Sign(d) + w;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            // 1234.5 with "N" gives "1,234.50". Precision 0 leaves the fraction empty, and the
            // point goes with it.
            Digits d = Fixed(v, given ? precision : 2);
            std::string w = (letter == 'N' || letter == 'n') ? Grouped(d.whole) : d.whole;
            return Sign(d) + w + (d.frac.empty() ? "" : "." + d.frac);
        }
        case 'P':
        case 'p': {
            Digits d = Fixed(v, given ? precision : 2, 2);
            return Sign(d) + Grouped(d.whole) + (d.frac.empty() ? "" : "." + d.frac) + "%";
        }
        case 'X':
        case 'x': {
            if (!IsIntegral(v)) return std::nullopt;
            uint64_t bits = v.GetKind() == Kind::UInt ? v.UInt() : static_cast<uint64_t>(v.Int());
            // A negative value that fits in 32 bits shows its low 32 bits only: -1 gives FFFFFFFF,
            // not sixteen digits.
            if (v.GetKind() == Kind::Int && v.Int() < 0 && v.Int() >= INT32_MIN) bits &= 0xFFFFFFFFu;
            std::string s = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
            return s;
        }
        case 'E':
        case 'e': {
            double d = IsIntegral(v) ? (v.GetKind() == Kind::UInt ? static_cast<double>(v.UInt()) : static_cast<double>(v.Int())) : v.Number();
            std::string s = fmt::format("{:.{}e}", d, given ? precision : 6);
            size_t e = s.find('e');
            // Skips the 'e' and the exponent's sign, then pads to three digits: 1234 with "E2"
            // goes from "1.23e+03" to "1.23E+003".
            std::string exp = s.substr(e + 2);
            if (exp.size() < 3) exp.insert(0, 3 - exp.size(), '0');
            return s.substr(0, e) + (letter == 'E' ? "E" : "e") + s[e + 1] + exp;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            if (!given || IsIntegral(v) || letter == 'R' || letter == 'r') return PlainText(v);
            std::string s = fmt::format("{:.{}g}", v.Number(), precision);
            for (char& c : s)
                if (c == 'e') c = letter == 'G' ? 'E' : 'e';
            return s;
        }
        default: return std::nullopt;
    }
}

// A custom pattern such as "00", "0.##", "#,##0.0", "0%", with quoted literals and sections "pos;neg;zero".
std::string Custom(const FormatArg& v, std::string_view pattern) {
    std::vector<std::string_view> sections;
    {
        // Semicolons in quotes or after a backslash do not split. The last piece is always pushed,
        // so sections[0] exists.
        size_t start = 0;
        char quote = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\\') {
                ++i;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == ';') {
                sections.push_back(pattern.substr(start, i - start));
                start = i + 1;
            }
        }
        sections.push_back(pattern.substr(start));
    }
    bool negative = IsNegative(v) && !(IsIntegral(v) && v.Int() == 0);
    bool isZero = IsIntegral(v) ? (v.GetKind() == Kind::UInt ? v.UInt() == 0 : v.Int() == 0) : v.Number() == 0.0;
    // Chosen from the value before rounding; an absent or empty section falls back to the first.
    // The negative section supplies its own sign, so -5 with "0;(0)" gives "(5)".
    std::string_view section = sections[0];
    bool explicitSign = false;
    if (isZero && sections.size() > 2 && !sections[2].empty()) section = sections[2];
    else if (negative && sections.size() > 1 && !sections[1].empty()) section = sections[1], explicitSign = true;

    struct Token {
        enum { Zero, Hash, Point, Text } kind;
        std::string text;
    };
    // The whole section is read before any output, because Fixed needs the final count of fraction
    // slots and the total shift.
    std::vector<Token> tokens;
    bool grouping = false, seenPoint = false;
    int shift = 0, wholeSlots = 0, firstZero = -1, fracSlots = 0, lastFracZero = -1;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '0':
            case '#':
                if (seenPoint) {
                    if (c == '0') lastFracZero = fracSlots;
                    ++fracSlots;
                } else {
                    if (c == '0' && firstZero < 0) firstZero = wholeSlots;
                    ++wholeSlots;
                }
                tokens.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
                break;
            case '.':
                if (seenPoint) break;
                seenPoint = true;
                tokens.push_back({Token::Point, {}});
                break;
            case ',': {
                if (seenPoint) break;
                // A comma between digit slots turns on grouping; one after the last whole slot
                // divides by a thousand. "0,," shifts by -6, so 1234567 prints as "1".
                size_t next = section.find_first_not_of(',', i);
                bool digitFollows = next != std::string_view::npos && (section[next] == '0' || section[next] == '#');
                if (digitFollows && wholeSlots > 0) grouping = true;
                else if (!digitFollows && wholeSlots > 0) shift -= 3;
                break;
            }
            case '%':
                shift += 2;
                tokens.push_back({Token::Text, "%"});
                break;
            case '\\':
                if (i + 1 < section.size()) tokens.push_back({Token::Text, std::string(1, section[++i])});
                break;
            case '\'':
            case '"': {
                size_t end = section.find(c, i + 1);
                if (end == std::string_view::npos) end = section.size();
                tokens.push_back({Token::Text, std::string(section.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default: tokens.push_back({Token::Text, std::string(1, c)}); break;
        }
    }

    Digits d = Fixed(v, fracSlots, shift);
    // A lone zero is dropped so that "#.##" shows 0.5 as ".5"; a '0' slot brings it back through
    // minWhole.
    std::string whole = d.whole == "0" ? "" : d.whole;
    // Each slot from the leftmost '0' up to the point demands a digit: "#00" needs 3 - 1 = 2, so 5
    // prints as "05".
    int minWhole = firstZero < 0 ? 0 : wholeSlots - firstZero;
    if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    // Grouping follows the padding, so "0,000" shows 5 as "0,005".
    if (grouping) whole = Grouped(whole);
    // Trailing zeros go until the last '0' slot is reached: "0.0##" keeps one place, while "0.##"
    // can lose them all and then prints no point.
    std::string frac = d.frac;
    while (static_cast<int>(frac.size()) > lastFracZero + 1 && !frac.empty() && frac.back() == '0') frac.pop_back();

    std::string out = explicitSign ? "" : Sign(d);
    int wholeIndex = 0, fracIndex = 0;
    bool afterPoint = false;
    int len = static_cast<int>(whole.size());
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Text: out += t.text; break;
            case Token::Point:
                afterPoint = true;
                // With no slot before the point, as in ".00", the whole part is written here, so
                // 12.5 still gives "12.50".
                if (wholeSlots == 0) out += whole;
                if (!frac.empty()) out += '.';
                break;
            case Token::Zero:
            case Token::Hash:
                if (afterPoint) {
                    if (fracIndex < static_cast<int>(frac.size())) out += frac[static_cast<size_t>(fracIndex)];
                    ++fracIndex;
                    break;
                }
                if (grouping) {
                    // The first slot writes the complete grouped number, and later whole slots add
                    // nothing.
                    if (wholeIndex == 0) out += whole;
                } else {
                    // Digits beyond the slots come out before the first one, so none are lost:
                    // 12345 with "0-00" gives "123-45".
                    if (wholeIndex == 0 && len > wholeSlots) out += whole.substr(0, static_cast<size_t>(len - wholeSlots));
                    // Slots line up with the digits from the right; a negative position is a '#'
                    // slot with no digit to show.
                    int at = len - (wholeSlots - wholeIndex);
                    if (at >= 0) out += whole[static_cast<size_t>(at)];
                }
                ++wholeIndex;
                break;
        }
    }
    return out;
}

bool IsStandardSpec(std::string_view specifier) {
    // A letter with up to two digits, such as "N0" or "D12". Anything else is read as a custom
    // pattern.
    if (specifier.empty() || specifier.size() > 3) return false;
    char c = specifier[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (size_t i = 1; i < specifier.size(); ++i)
        if (specifier[i] < '0' || specifier[i] > '9') return false;
    return true;
}

}  // namespace

std::optional<std::string> FormatValue(const FormatArg& v, std::string_view specifier) {
    if (specifier.empty() || !IsNumber(v)) return PlainText(v);
    if (IsStandardSpec(specifier)) {
        // At most two digits reach stoi, so it cannot throw; -1 means no precision was given.
        int precision = specifier.size() > 1 ? std::stoi(std::string(specifier.substr(1))) : -1;
        return Standard(v, specifier[0], precision);
    }
    if (!IsIntegral(v) && !std::isfinite(v.Number())) return PlainText(v);
    return Custom(v, specifier);
}

std::string ToText(const FormatArg& v, std::string_view specifier) {
    auto s = FormatValue(v, specifier);
    return s ? *s : PlainText(v);
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    // What was built so far is dropped, and the caller gets the untouched format string.
    auto bad = [&](std::string_view why) {
        Log::Warning("Format", std::string(why) + " in \"" + std::string(format) + "\"");
        return std::string(format);
    };
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return bad("Unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t p = i + 1;
        size_t index = 0;
        // Tells "{}" from "{0}" and stops at six digits so that index cannot overflow; a seventh
        // digit then fails the '}' check.
        size_t digits = 0;
        while (p < n && format[p] >= '0' && format[p] <= '9' && digits < 6) index = index * 10 + static_cast<size_t>(format[p++] - '0'), ++digits;
        if (digits == 0) return bad("Bad placeholder");
        while (p < n && format[p] == ' ') ++p;
        int align = 0;
        if (p < n && format[p] == ',') {
            ++p;
            while (p < n && format[p] == ' ') ++p;
            bool left = p < n && format[p] == '-';
            if (left) ++p;
            size_t ad = 0;
            while (p < n && format[p] >= '0' && format[p] <= '9' && ad < 4) align = align * 10 + (format[p++] - '0'), ++ad;
            if (ad == 0) return bad("Bad alignment");
            if (left) align = -align;
            while (p < n && format[p] == ' ') ++p;
        }
        std::string_view specifier;
        if (p < n && format[p] == ':') {
            // The specifier ends at the first brace, even inside quotes, so a pattern cannot
            // contain one.
            size_t end = format.find_first_of("{}", p + 1);
            if (end == std::string_view::npos || format[end] == '{') return bad("Bad placeholder");
            specifier = format.substr(p + 1, end - p - 1);
            p = end;
        }
        if (p >= n || format[p] != '}') return bad("Bad placeholder");
        if (index >= args.size()) return bad("Missing argument " + std::to_string(index));
        auto text = FormatValue(args[index], specifier);
        if (!text) return bad("Format \"" + std::string(specifier) + "\" does not apply");
        int width = static_cast<int>(text->size());
        // "{0,5}" puts three spaces before 42 and "{0,-5}" puts them after. Longer text is never
        // cut.
        int pad = std::abs(align) - width;
        if (pad > 0 && align > 0) out.append(static_cast<size_t>(pad), ' ');
        out += *text;
        if (pad > 0 && align < 0) out.append(static_cast<size_t>(pad), ' ');
        i = p + 1;
    }
    return out;
}

}  // namespace engine
