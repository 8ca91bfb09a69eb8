/*
 * Provides the languages a chooser offers, each with its own name and flag key, built from the
 * shipped configuration.
 */
#include "foundation/localisation/LanguageRepo.h"

#include "foundation/localisation/LanguageConfig.h"

namespace kinloom {

namespace {
// Each language's name in itself, as a chooser shows it.
std::string_view Endonym(Language language) {
    switch (language) {
        case Language::Arabic: return "العربية";
        case Language::Chinese: return "中文";
        case Language::Dutch: return "Nederlands";
        case Language::English: return "English";
        case Language::French: return "Français";
        case Language::German: return "Deutsch";
        case Language::Hebrew: return "עברית";
        case Language::Hindi: return "हिन्दी";
        case Language::Italian: return "Italiano";
        case Language::Japanese: return "日本語";
        case Language::Korean: return "한국어";
        case Language::Polish: return "Polski";
        case Language::Portuguese: return "Português";
        case Language::Russian: return "Русский";
        case Language::Spanish: return "Español";
        case Language::Thai: return "ไทย";
        case Language::Turkish: return "Türkçe";
        // A language without a case above falls back to its English name, so Swedish is listed as
        // "Swedish".
        default: return LanguageName(language);
    }
}
}  // namespace

const LanguageData* LanguageRepo::GetLanguage(Language language) const {
    for (const LanguageData& data : _languagesData)
        if (data.GetLanguage() == language) return &data;
    // Null is a normal answer for a language that is not offered, so callers must check it.
    return nullptr;
}

LanguageRepo LanguageRepo::FromConfig() {
    LanguageRepo repo;
    // Keeps the configuration's order and any duplicates, and the config's Key becomes the flag
    // sprite name. The strings are copied, so the repo stays valid independently of the shipped
    // list. An empty configuration gives an empty repo.
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas)
        repo._languagesData.emplace_back(std::string(Endonym(item.Language)), item.Language, item.Key);
    return repo;
}

}  // namespace kinloom
