/*
 * Turns a colour written as text into a Color, either from the hex digits after a '#' or by
 * looking the lower-cased text up in a table of names. Both paths check the length first, so an
 * overlong value is turned down without reading it through.
 */
#include "engine/text/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// Packed as 0xRRGGBBAA. Names must be lower case here, because the input is lowered before it is
// compared.
constexpr std::array<NamedColor, 23> kNamed{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"magenta", 0xFF00FFFF}, {"clear", 0x00000000},
}};

constexpr size_t kLongestName = [] {
    size_t n = 0;
    for (const NamedColor& c : kNamed) n = std::max(n, c.name.size());
    return n;
}();

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        std::array<int, 8> d{};
        for (size_t i = 0; i < hex.size(); ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return false;
        // Alpha stays 255 when the text has only three or six digits.
        std::array<int, 4> c{0, 0, 0, 255};
        if (hex.size() <= 4) {  // short form: each digit doubled
            // 17 is 0x11, so one digit fills both halves of the byte: 'A' gives 10 * 17 = 170 =
            // 0xAA.
            for (size_t i = 0; i < hex.size(); ++i) c[i] = d[i] * 17;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i) c[i] = d[2 * i] * 16 + d[2 * i + 1];
        }
        out = Color::FromBytes(c[0], c[1], c[2], c[3]);
        return true;
    }
    // No name is longer: a long value is refused before it is copied (a text of many open colour tags).
    if (text.size() > kLongestName) return false;
    std::string lower(text);
    // The cast matters: tolower is undefined for negative values, which bytes above 0x7F become
    // where char is signed.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const NamedColor& n : kNamed) {
        if (n.name == lower) {
            out = Color::FromBytes(n.rgba >> 24, (n.rgba >> 16) & 0xFF, (n.rgba >> 8) & 0xFF, n.rgba & 0xFF);
            return true;
        }
    }
    return false;
}

}  // namespace engine
