#pragma once
#include <string>
#include <vector>

#include "foundation/localisation/Language.h"

namespace kinloom {

// One language the old generation offers: its display name and flag sprite.
class LanguageData {
public:
    LanguageData(std::string name, Language language, std::string flagSprite)
        : _name(std::move(name)), _language(language), _flagSprite(std::move(flagSprite)) {}
    const std::string& Name() const { return _name; }
    Language GetLanguage() const { return _language; }
    // The flag's sprite name in the "flags" atlas.
    const std::string& FlagSprite() const { return _flagSprite; }

private:
    std::string _name;
    Language _language;
    std::string _flagSprite;
};

// The old generation's supported languages.
class LanguageRepo {
public:
    std::vector<LanguageData> _languagesData;

    const std::vector<LanguageData>& LanguagesData() const { return _languagesData; }
    // The first entry of that language, or null.
    const LanguageData* GetLanguage(Language language) const;
    // The shipped list: the languages of "Config/language_config", each named in its own language.
    static LanguageRepo FromConfig();
};

}  // namespace kinloom
