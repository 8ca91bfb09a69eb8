#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/localisation/Language.h"

namespace kinloom {

// One supported language of the newer generation and the name of its flag in the "flags" atlas.
struct LanguageDataItem {
    std::string Key;
    kinloom::Language Language = kinloom::Language::Unknown;
};

// The newer generation's supported languages: {"Datas": [{"Key": "fr", "Language": 14 or "French"}, ...]}.
class LanguageConfig {
public:
    std::vector<LanguageDataItem> Datas;

    // The first item of that language, or null.
    const LanguageDataItem* GetLanguage(Language initLanguage) const;

    // Reads the JSON text; entries without a known language are skipped and logged, and text that is no JSON
    // object gives an empty list (so only English is shown).
    static LanguageConfig Parse(std::string_view text);
    // The shipped resource, read once per run (a missing one is logged and gives the empty list).
    static const LanguageConfig& Shipped();
};

}  // namespace kinloom
