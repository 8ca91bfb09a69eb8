/*
 * Maps languages to their English names and back through one table indexed by the enum's number.
 */
#include "foundation/localisation/Language.h"

#include <array>

namespace kinloom {

namespace {
// The position is the enum value, so the order must match Language: "English" stands at 10,
// "French" at 14.
constexpr std::array<std::string_view, kLanguageCount> kNames = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",  "Catalan",       "Chinese",
    "Czech",     "Danish",     "Dutch",      "English",    "Estonian",   "Faroese",       "Finnish",
    "French",    "German",     "Greek",      "Hebrew",     "Hungarian",  "Icelandic",     "Indonesian",
    "Italian",   "Japanese",   "Korean",     "Latvian",    "Lithuanian", "Norwegian",     "Polish",
    "Portuguese", "Romanian",  "Russian",    "SerboCroatian", "Slovak",  "Slovenian",     "Spanish",
    "Swedish",   "Thai",       "Turkish",    "Ukrainian",  "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown"};
}  // namespace

std::string_view LanguageName(Language language) {
    int n = static_cast<int>(language);
    return n >= 0 && n < kLanguageCount ? kNames[n] : kNames[kLanguageCount - 1];
}

// The match is exact, including case: "French" gives 14, while "french" or an empty name gives
// nothing.
std::optional<Language> LanguageFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

}  // namespace kinloom
