/*
 * Decodes and encodes UTF-8 and classifies code points for text layout. Next and Append convert
 * between bytes and char32_t; the other functions are stateless tests on one code point, answered
 * from inclusive range tables, character lists or direct comparisons. The classes overlap on
 * purpose or by range, so a character can satisfy several tests and the order in which a caller
 * asks them matters.
 */
#include "engine/text/Unicode.h"

namespace engine::unicode {
namespace {

// Both ends are included; a single character has first equal to last.
struct Range {
    char32_t first, last;
};

template <size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
    // A linear scan, so the tables need no particular order.
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// Besides combining accents this holds the zero-width joiners, variation selectors, emoji skin
// tones and tag characters, which keeps an emoji sequence attached to its base character.
constexpr Range kMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

constexpr Range kCjk[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3000, 0x303F}, {0x3040, 0x309F}, {0x30A0, 0x30FF}, {0x3100, 0x312F},
    {0x3130, 0x318F}, {0x31A0, 0x31FF}, {0x3200, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA960, 0xA97F},
    {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF},
};

// Characters below the emoji planes that show as emoji even without a variation selector.
constexpr Range kEmojiPresentation[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
    {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
    {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

// Used as a set: each element of a U literal is a whole code point, so find compares characters,
// not bytes.
constexpr std::u32string_view kNoBreakBefore =
    U"!),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
    U"\u301F\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u309D\u309E\u30A1\u30A3\u30A5\u30A7"
    U"\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01\uFF09\uFF0C\uFF0E\uFF1A"
    U"\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64";
constexpr std::u32string_view kNoBreakAfter =
    U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";

}  // namespace

// Requires i < s.size(), as the lead byte is read unchecked. Each call advances i by at least one,
// so a loop up to the end terminates even on malformed text.
char32_t Next(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // Number of continuation bytes announced by the lead byte; -1 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // Catches sequences cut off by the end of the text: a three-byte lead at index 4 of 6 bytes
    // gives 4 + 2 >= 6 and yields U+FFFD.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as U+20AC.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cont = byte(i + k);
        if ((cont & 0xC0) != 0x80) {
            // Steps over the lead only, so the byte that broke the sequence is read again as a
            // possible start and valid text after it survives.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += extra + 1;
    return c > 0x10FFFF ? 0xFFFD : c;
}

// Picks the shortest form by value: U+00E9 becomes C3 A9. The value is not checked, so c must not
// exceed 0x10FFFF.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Extends(char32_t c) { return InRanges(c, kMarks); }

// Not the same set as Extends: combining accents extend but need a glyph, while the soft hyphen,
// U+2060 and U+FEFF are ignorable without extending.
bool IsIgnorable(char32_t c) {
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || c == 0x00AD || c == 0x2060 || c == 0xFEFF;
}

// Tests one indicator; a flag is a pair of them, which the caller has to match up.
bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Includes characters that only signal an emoji sequence, such as U+FE0F, the joiner and the
// keycap mark U+20E3, so a plain digit followed by them can be recognised.
bool AsksForEmoji(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || InRanges(c, kEmojiPresentation) || c == 0xFE0F || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || IsRegionalIndicator(c) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// The no-break space U+00A0 counts as a space here, and U+3000 is also in kCjk. Line feeds do not
// count.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A); }

bool IsCjk(char32_t c) { return InRanges(c, kCjk); }

bool NoBreakBefore(char32_t c) { return kNoBreakBefore.find(c) != std::u32string_view::npos; }
bool NoBreakAfter(char32_t c) { return kNoBreakAfter.find(c) != std::u32string_view::npos; }

bool IsNeutral(char32_t c) {
    // In ASCII everything but letters is neutral, including digits and control characters.
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    // U+00D7 and U+00F7 are the multiplication and division signs, which sit among the Latin-1
    // letters. The last range also covers arrows and symbols, some of which AsksForEmoji accepts
    // too, such as U+231A.
    return IsSpace(c) || (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF);
}

bool IsRightToLeft(char32_t c) {
    // Whole ranges are tested, so Arabic digits and marks match as well as letters, and so does
    // U+FEFF, which IsIgnorable also accepts.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

}  // namespace engine::unicode
