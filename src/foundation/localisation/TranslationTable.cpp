/*
 * Reads a tab-separated text resource into two maps per language, one keyed by id and one by the
 * default-language text, and answers lookups from them. A language is parsed on its first lookup
 * and stays cached until it is purged. Values are stored as written in the table and unescaped
 * only when Lookup returns them. Missing or empty entries fall back to the caller's default with a
 * warning.
 */
#include "foundation/localisation/TranslationTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/text/Unicode.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Localization";

// Keeps empty pieces, so n separators give n + 1 of them and columns stay aligned: "a", tab, tab,
// "b" gives "a", "" and "b". The pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `digits` hex digits at s[i]; -1 when there are fewer.
long ReadHex(std::string_view s, size_t i, int digits) {
    if (i + digits > s.size()) return -1;
    long v = 0;
    for (int k = 0; k < digits; ++k) {
        int d = HexDigit(s[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters, so a backslash
// before one is malformed.
bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Resolves the escape at s[i] (just after a backslash). Returns how many characters it used, 0 when malformed.
size_t ResolveEscape(std::string_view s, size_t i, std::string& out) {
    // The caller must make sure that s[i] exists.
    const char c = s[i];
    switch (c) {
        case 'n': out += '\n'; return 1;
        case 'r': out += '\r'; return 1;
        case 't': out += '\t'; return 1;
        case 'f': out += '\f'; return 1;
        case 'v': out += '\v'; return 1;
        case 'a': out += '\a'; return 1;
        case 'b': out += '\b'; return 1;
        case 'e': out += '\x1b'; return 1;
        case 'x': {
            long v = ReadHex(s, i + 1, 2);
            if (v < 0) return 0;
            engine::unicode::Append(out, static_cast<char32_t>(v));
            // Counts the x and its two digits: "x41" appends "A" and uses 3.
            return 3;
        }
        case 'u': {
            long v = ReadHex(s, i + 1, 4);
            // Surrogate halves are no characters of their own and cannot be encoded in UTF-8.
            if (v < 0 || (v >= 0xD800 && v <= 0xDFFF)) return 0;
            engine::unicode::Append(out, static_cast<char32_t>(v));
            return 5;
        }
        case 'c': {
            if (i + 1 >= s.size()) return 0;
            unsigned char k = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
            // Accepts "@" (64) to "_" (95), giving the control codes 0 to 31; "cA" or "ca" gives
            // 1.
            if (k < 64 || k > 95) return 0;
            out += static_cast<char>(k - 64);
            return 2;
        }
        default: break;
    }
    // Up to three octal digits: "101" is 65, an "A". Larger values keep their low eight bits, so
    // "777" (511) becomes 255.
    if (c >= '0' && c <= '7') {
        size_t n = 0;
        unsigned v = 0;
        while (n < 3 && i + n < s.size() && s[i + n] >= '0' && s[i + n] <= '7') v = v * 8 + (s[i + n++] - '0');
        engine::unicode::Append(out, static_cast<char32_t>(v & 0xFF));
        return n;
    }
    // Unknown letters, and the digits 8 and 9, are malformed; punctuation such as a quote or a
    // second backslash stands for itself.
    if (IsWordByte(static_cast<unsigned char>(c))) return 0;
    out += c;
    return 1;
}

}  // namespace

std::string TranslationTable::FormatKey(std::string_view rawKey) {
    // In a file with CR LF line ends, splitting at CR leaves the LF in front of the next row's
    // first cell; it is removed here.
    size_t start = rawKey.find_first_not_of('\n');
    return start == std::string_view::npos ? std::string() : std::string(rawKey.substr(start));
}

std::string TranslationTable::UnescapeValue(std::string_view value) {
    if (value.find('\\') == std::string_view::npos) return std::string(value);
    std::string first;
    first.reserve(value.size());
    bool malformed = false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            first += value[i];
            continue;
        }
        if (i + 1 == value.size()) break;  // a lone backslash at the end is dropped
        size_t used = ResolveEscape(value, i + 1, first);
        if (used == 0) {
            malformed = true;
            // Only the backslash is written, so the loop goes on to copy the character after it as
            // plain text.
            first += '\\';
            continue;
        }
        // Lands on the last character of the escape; the loop's own step moves past it.
        i += used;
    }
    if (malformed) engine::Log::Warning(kTag, fmt::format("Malformed escape kept as written in '{}'", value));
    std::string out;
    out.reserve(first.size());
    // A second pass for doubly escaped line breaks: two backslashes and an n leave the first pass
    // as one backslash and an n, and become a line break here.
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i] == '\\' && i + 1 < first.size() && first[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += first[i];
        }
    }
    return out;
}

// The match is exact, including case and spaces.
int TranslationTable::GetHeaderIndex(std::span<const std::string_view> headerRow, std::string_view headerName) {
    for (size_t i = 0; i < headerRow.size(); ++i)
        if (headerRow[i] == headerName) return static_cast<int>(i);
    engine::Log::Error(kTag, fmt::format("Header with name {} not found!", headerName));
    return -1;
}

std::pair<TranslationMap, TranslationMap> TranslationTable::ParseText(std::string_view text, Language language,
                                                                      Language defLanguage) {
    std::pair<TranslationMap, TranslationMap> maps;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor
    std::vector<std::string_view> rows = Split(text, '\r');
    if (rows.size() < 2) {
        engine::Log::Error(kTag, "The translation table must have at least 2 rows (the header and one text); rows end "
                         "with CR");
        return maps;
    }
    std::vector<std::string_view> header = Split(rows[0], '\t');
    const int idCol = GetHeaderIndex(header, "id");
    const int defCol = GetHeaderIndex(header, LanguageName(defLanguage));
    // The default language reuses its column, so a missing header is not logged twice.
    const int langCol = language == defLanguage ? defCol : GetHeaderIndex(header, LanguageName(language));
    // A missing column for the requested language is not fatal: langCol stays -1, every
    // translation is read as empty, and lookups give their defaults.
    if (idCol < 0 || defCol < 0) {
        engine::Log::Error(kTag, "The translation table needs an id and a default-language column; no texts read");
        return maps;
    }
    // Enough cells to reach the rightmost column used: with columns 0, 1 and 4 a row needs 5.
    const size_t needed = static_cast<size_t>(std::max({idCol, defCol, langCol})) + 1;
    size_t skipped = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string_view> cells = Split(rows[r], '\t');
        if (cells.size() < needed) {
            // The piece after the last CR (or a CR LF's LF) is no text.
            if (FormatKey(rows[r]).empty()) continue;
            ++skipped;
            continue;
        }
        std::string key = FormatKey(cells[idCol]);
        std::string translation = langCol >= 0 ? std::string(cells[langCol]) : std::string();
        // The first row wins when an id or a default text occurs twice.
        maps.first.try_emplace(std::move(key), translation);
        // Keyed by the raw cell, escapes included, so GetByValue has to be given the text as the
        // table writes it.
        maps.second.try_emplace(std::string(cells[defCol]), std::move(translation));
    }
    if (skipped > 0)
        engine::Log::Warning(kTag, fmt::format("{} row(s) of the translation table have too few cells and were skipped",
                                       skipped));
    return maps;
}

std::pair<TranslationMap, TranslationMap> TranslationTable::ParseStringsToMaps(Language language) const {
    std::optional<std::string> text = engine::Resources::LoadText(StringsResourceFileName);
    if (!text) {
        engine::Log::Error(kTag, fmt::format("Could not load the translation table '{}'", StringsResourceFileName));
        return {};
    }
    return ParseText(*text, language, _defLanguage);
}

// The references point into the cache and end when that language is purged or the table is
// replaced.
std::pair<const TranslationMap&, const TranslationMap&> TranslationTable::GetOrCreateLangMap(Language language) {
    std::string name(LanguageName(language));
    auto id = _langIdMap.find(name);
    auto value = _langValueMap.find(name);
    if (id == _langIdMap.end() || value == _langValueMap.end()) {
        // Both maps are refilled even if only one was missing. A failed load is cached as empty
        // maps, so it is not tried again until the language is purged.
        auto maps = ParseStringsToMaps(language);
        id = _langIdMap.insert_or_assign(name, std::move(maps.first)).first;
        value = _langValueMap.insert_or_assign(name, std::move(maps.second)).first;
    }
    return {id->second, value->second};
}

bool TranslationTable::IsCached(Language language) const {
    return _langIdMap.contains(LanguageName(language)) && _langValueMap.contains(LanguageName(language));
}

// A purged language is parsed again when next asked for. The record of reported keys stays, so its
// warnings are not repeated.
void TranslationTable::PurgeExcessLanguages(Language keep) {
    std::string_view name = LanguageName(keep);
    std::erase_if(_langIdMap, [&](const auto& e) { return e.first != name; });
    std::erase_if(_langValueMap, [&](const auto& e) { return e.first != name; });
}

// A known key with an empty translation gives the default as passed; an unknown key the default unescaped.
// Either is logged once per language and key: views translate again on every refresh.
std::string TranslationTable::Lookup(Language language, bool byId, std::string_view key, std::string_view defValue) {
    const TranslationMap& map = byId ? GetOrCreateLangMap(language).first : GetOrCreateLangMap(language).second;
    auto it = map.find(std::string(key));
    const bool missing = it == map.end();
    if (missing || it->second.empty()) {
        const std::string_view name = LanguageName(language);
        // The insertion succeeds only the first time for this language, kind and key, which limits
        // the warning to one.
        if (_reported.insert(fmt::format("{}/{}/{}", name, byId ? "id" : "value", key)).second)
            engine::Log::Warning(kTag, missing ? fmt::format("L10N: {} `{}` not found for {}!", byId ? "id" : "value", key, name)
                                               : fmt::format("L10N: {} `{}` is empty or null for {}!", byId ? "id" : "value", key, name));
    }
    if (missing) return UnescapeValue(defValue);
    if (it->second.empty()) return std::string(defValue);
    return UnescapeValue(it->second);
}

std::string TranslationTable::GetById(Language translateLanguage, std::string_view id, std::string_view defValue) {
    // An empty id gives an empty text, without using the default or logging.
    if (id.empty()) return {};
    return Lookup(translateLanguage, true, id, defValue);
}

std::string TranslationTable::GetByValue(Language translateLanguage, std::string_view value) {
    if (value.empty()) return {};
    // The value is both key and default, so an unknown text is shown as itself, unescaped.
    return Lookup(translateLanguage, false, value, value);
}

}  // namespace kinloom
