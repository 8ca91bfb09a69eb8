#pragma once
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/localisation/Language.h"

namespace kinloom {

using TranslationMap = std::unordered_map<std::string, std::string>;

// The translation table shared by both localisers: rows end at CR, cells at TAB, row 0 names the columns
// ("id", "English", "French"...). Each language is parsed on first use into an id map and a value map (keyed
// by the English text) and kept until purged. Nothing in the table can make a lookup throw: short rows are
// skipped and malformed escapes stay as written, both logged.
class TranslationTable {
public:
    static constexpr const char* StringsResourceFileName = "Strings";

    explicit TranslationTable(Language defLanguage = Language::English) : _defLanguage(defLanguage) {}

    Language DefaultLanguage() const { return _defLanguage; }

    // By id: "" for an empty id; the translation unescaped; the default as passed for an empty translation;
    // the default unescaped for an unknown id.
    std::string GetById(Language translateLanguage, std::string_view id, std::string_view defValue);
    // By English text, the same rules with the value as both key and default.
    std::string GetByValue(Language translateLanguage, std::string_view value);

    // The maps of a language, parsed on first use.
    std::pair<const TranslationMap&, const TranslationMap&> GetOrCreateLangMap(Language language);
    bool IsCached(Language language) const;
    // Drops every cached language but `keep`.
    void PurgeExcessLanguages(Language keep);

    // Loads the resource and parses one language (errors are logged; the maps are then empty).
    std::pair<TranslationMap, TranslationMap> ParseStringsToMaps(Language language) const;
    static std::pair<TranslationMap, TranslationMap> ParseText(std::string_view text, Language language,
                                                               Language defLanguage);
    // First cell equal to the name (ordinal), else -1 (logged).
    static int GetHeaderIndex(std::span<const std::string_view> headerRow, std::string_view headerName);
    // The key with its leading LF characters removed.
    static std::string FormatKey(std::string_view rawKey);
    // Backslash escapes resolved (\n \t \x41 \u00e9 \101 \cA \\ ...), then any remaining backslash-n pair as a
    // line break. A malformed escape is left as written.
    static std::string UnescapeValue(std::string_view value);

private:
    std::string Lookup(Language language, bool byId, std::string_view key, std::string_view defValue);

    Language _defLanguage;
    // The language/kind/key of each miss already logged.
    std::set<std::string, std::less<>> _reported;
    std::map<std::string, TranslationMap, std::less<>> _langIdMap;
    std::map<std::string, TranslationMap, std::less<>> _langValueMap;
};

}  // namespace kinloom
