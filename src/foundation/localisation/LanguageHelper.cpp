/*
 * Translates between the Language enum, two-letter codes, locale names and flag emoji. Codes come
 * from a table indexed by the enum's number, with special cases around it where other spellings
 * are wanted. GetSystemLanguage takes an override kept in an engine module first, then feeds an
 * environment variable through FromLocaleName, and ends at English.
 */
#include "foundation/localisation/LanguageHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/text/Unicode.h"

namespace kinloom {

namespace {

// Indexed by the enum's number, so the order must follow Language: "FR" at 14, "HI" at 42. "ZH"
// stands three times, at 6, 40 and 41.
constexpr std::array<std::string_view, 43> kCodes = {
    "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
    "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
    "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "ZH", "ZH", "HI"};

struct SystemOverrideSlot {
    std::optional<Language> value{};
};

std::optional<Language> SystemOverride() {
    auto* slot = engine::Engine::CurrentModule<SystemOverrideSlot>();
    return slot ? slot->value : std::nullopt;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string LanguageHelper::To2LetterISOCode(Language lang) {
    int n = static_cast<int>(lang);
    return std::string(n >= 0 && n < static_cast<int>(kCodes.size()) ? kCodes[n] : "EN");
}

std::string LanguageHelper::GetIsoCode(Language language) {
    std::string code = Lower(To2LetterISOCode(language));
    if (language == Language::Chinese) code += "-CN";
    return code;
}

std::string LanguageHelper::GetCultureName(Language language) {
    switch (language) {
        case Language::Belarusian: return "be";
        case Language::Hebrew: return "he";
        case Language::Indonesian: return "id";
        case Language::SerboCroatian: return "sr-Latn";
        case Language::ChineseTraditional: return "zh-TW";
        // Chinese reaches the same "zh-CN" through GetIsoCode, so this name does not tell the two
        // apart.
        case Language::ChineseSimplified: return "zh-CN";
        default: return GetIsoCode(language);
    }
}

std::optional<Language> LanguageHelper::FromLocaleName(std::string_view locale) {
    // "pt_BR.UTF-8" is cut at the dot and lowered to "pt_br", then split into the language "pt"
    // and the region "br".
    std::string l = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::string lang = l.substr(0, l.find_first_of("_-"));
    // The size test keeps substr within bounds: for a bare "fr" the start would be one past the
    // end, and substr would throw.
    std::string region = lang.size() < l.size() ? l.substr(lang.size() + 1) : std::string();
    // Handled before the table search, which would find the first "ZH" and return Chinese instead
    // of one of the two scripts.
    if (lang == "zh") {
        bool traditional = region == "tw" || region == "hk" || region == "mo" || region == "hant";
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    struct Alias {
        std::string_view code;
        Language language;
    };
    // Current codes where the table keeps the older ones, and the codes the table does not list.
    static constexpr Alias kAliases[] = {{"he", Language::Hebrew},       {"id", Language::Indonesian},
                                         {"be", Language::Belarusian},   {"nb", Language::Norwegian},
                                         {"nn", Language::Norwegian},    {"sr", Language::SerboCroatian},
                                         {"hr", Language::SerboCroatian}, {"bs", Language::SerboCroatian}};
    for (const Alias& a : kAliases)
        if (lang == a.code) return a.language;
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (lang == Lower(kCodes[i])) return static_cast<Language>(i);
    return std::nullopt;
}

Language LanguageHelper::GetSystemLanguage() {
    if (auto language = SystemOverride()) return *language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        // The first variable that is set and not empty decides alone. With LC_ALL "C" the result
        // is English, even if LANG holds "fr_FR".
        return FromLocaleName(value).value_or(Language::English);
    }
    return Language::English;
}

engine::Sprite LanguageHelper::FlagSprite(std::string_view key) {
    if (key.size() != 2 || !std::isalpha(static_cast<unsigned char>(key[0])) ||
        !std::isalpha(static_cast<unsigned char>(key[1])))
        return {};
    std::string flag;
    // Two regional indicator symbols make a flag: "fr" gives offsets 5 and 17 from U+1F1E6, so
    // U+1F1EB and U+1F1F7.
    for (char c : Lower(key)) engine::unicode::Append(flag, U'\U0001F1E6' + static_cast<char32_t>(c - 'a'));
    return engine::Sprite::Emoji(flag);
}

void LanguageHelper::SetSystemLanguageForTests(Language language) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<SystemOverrideSlot>("Language", "a test's system language"))
        slot->value = language;
}

}  // namespace kinloom
