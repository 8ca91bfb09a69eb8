#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "foundation/localisation/Language.h"

namespace kinloom {

class LanguageHelper {
public:
    // Upper-case two-letter code, with the older forms "IW", "IN", "BY", "SH"; "EN" past ChineseTraditional.
    static std::string To2LetterISOCode(Language lang);
    // The remote texts' locale: the code in lower case, Chinese (6) as "zh-CN".
    static std::string GetIsoCode(Language language);
    // A culture name the platform knows: the older codes mapped to "be", "he", "id", "sr-Latn".
    static std::string GetCultureName(Language language);

    // The device's language, from LC_ALL, LC_MESSAGES or LANG ("pt_BR.UTF-8" gives Portuguese); English when
    // none is set or the code is unknown.
    static Language GetSystemLanguage();
    // The language a locale name stands for ("zh_TW" ChineseTraditional, "nb" Norwegian), or nothing.
    static std::optional<Language> FromLocaleName(std::string_view locale);
    // The flag of the "flags" atlas named by a two-letter region key ("fr", "gb"): the emoji of that region.
    // Any other key names no flag (an empty sprite).
    static engine::Sprite FlagSprite(std::string_view key);
    // Tests pretend a device language; it ends with the current engine.
    static void SetSystemLanguageForTests(Language language);
};

}  // namespace kinloom
