/*
 * Works on plain ASCII text with no locale and keeps nothing between calls. The pieces build on
 * each other: ParseInteger trims first, and the enumeration templates in the header compare names
 * through Trim and EqualsIgnoreCase, fall back to ParseInteger, and ToEnum warns when both fail.
 * Trim returns a view into the caller's text, which must outlive it.
 */
#include "foundation/util/StringExtension.h"

#include <charconv>

#include "engine/Log.h"

namespace kinloom {

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::set<std::string> StringExtension::GetVarKeys(std::string_view text) {
    std::set<std::string> keys;
    size_t pos = 0;
    while (true) {
        size_t open = text.find('{', pos);
        if (open == std::string_view::npos) break;
        size_t close = text.find('}', open + 1);
        // No closing brace after this opening one means none after any later one either.
        if (close == std::string_view::npos) break;
        keys.emplace(text.substr(open + 1, close - open - 1));
        // Going on after the closing brace keeps keys from overlapping: in "{a}{b}" the first key
        // ends at 2, so the next search starts at 3.
        pos = close + 1;
    }
    return keys;
}

int StringExtension::GetOccurenceCount(std::string_view text, char charToCount) {
    int n = 0;
    for (char c : text) n += c == charToCount;
    return n;
}

std::string StringExtension::ToAnalyticString(std::string_view value) {
    std::string out(value);
    for (char& c : out) c = c == ' ' ? '_' : LowerAscii(c);
    return out;
}

void StringExtension::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool StringExtension::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string_view StringExtension::Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int64_t> StringExtension::ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so "+5" is parsed as "5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: "12a" parses as 12 but stops before the end, while a number too large
    // for 64 bits sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

void StringExtension::WarnUnknownEnum(std::string_view value, const std::string& type) {
    engine::Log::Warning("Collections", "\"" + std::string(value) + "\" names no " + type + "; the default is used");
}

}  // namespace kinloom
