/*
 * Checks the tables and parsers that turn languages into codes, culture names and month names, and
 * that find a language from a locale name, an enum name or a configuration entry. The last test
 * starts the older localiser to see which language it shows when a development override and a
 * stored choice disagree.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/Localizer.h"
#include "LocalizationFixture.h"

using kinloom::Language;
using kinloom::LanguageHelper;

namespace {

// The three codes of a language are separate and can differ: Hebrew is IW, iw and he. Unknown and
// a number outside the enum, here 99, both give the English codes, so a bad value still yields a
// usable locale.
TEST(LanguageCodes, TwoLetterCodesRemoteLocalesAndCultures) {
    struct Case {
        Language language;
        const char* code;
        const char* remote;
        const char* culture;
    };
    const Case cases[] = {
        {Language::French, "FR", "fr", "fr"},
        {Language::Chinese, "ZH", "zh-CN", "zh-CN"},
        {Language::ChineseSimplified, "ZH", "zh", "zh-CN"},
        {Language::ChineseTraditional, "ZH", "zh", "zh-TW"},
        {Language::Hebrew, "IW", "iw", "he"},
        {Language::Indonesian, "IN", "in", "id"},
        {Language::Belarusian, "BY", "by", "be"},
        {Language::SerboCroatian, "SH", "sh", "sr-Latn"},
        {Language::Hindi, "HI", "hi", "hi"},
        {Language::Unknown, "EN", "en", "en"},
        {static_cast<Language>(99), "EN", "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        EXPECT_EQ(LanguageHelper::To2LetterISOCode(c.language), c.code);
        EXPECT_EQ(LanguageHelper::GetIsoCode(c.language), c.remote);
        EXPECT_EQ(LanguageHelper::GetCultureName(c.language), c.culture);
    }
}

TEST(LanguageCodes, CulturesOfTheShippedLanguagesHaveTheirOwnMonthNames) {
    const engine::DateTime august(2024, 8, 15);
    EXPECT_EQ(august.ToString("MMMM", kinloom::CultureInfo::For(Language::French).DateNames()), "août");
    EXPECT_EQ(august.ToString("MMM", kinloom::CultureInfo::For(Language::German).DateNames()), "Aug.");
    EXPECT_EQ(august.ToString("MMM", kinloom::CultureInfo::For(Language::Korean).DateNames()), "8월");
    // Icelandic keeps its own culture name, yet its months come out in English.
    EXPECT_EQ(august.ToString("MMMM", kinloom::CultureInfo::For(Language::Icelandic).DateNames()), "August");
    EXPECT_EQ(kinloom::CultureInfo::For(Language::Icelandic).Name, "is");
}

// The encoding after the dot and the modifier after the @ do not affect the result, while the
// region decides between the Chinese scripts: zh_TW is traditional, zh_CN simplified. C and an
// empty name give no language, which leaves the choice to the caller.
TEST(LanguageCodes, DeviceLocales) {
    const std::pair<const char*, std::optional<Language>> cases[] = {
        {"pt_BR.UTF-8", Language::Portuguese}, {"zh_TW.UTF-8", Language::ChineseTraditional},
        {"zh_CN", Language::ChineseSimplified}, {"he_IL", Language::Hebrew},
        {"nb_NO.UTF-8", Language::Norwegian},   {"ja", Language::Japanese},
        {"de_DE@euro", Language::German},       {"C.UTF-8", std::nullopt},
        {"hi_IN.UTF-8", Language::Hindi},
        {"", std::nullopt},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageHelper::FromLocaleName(locale), language) << locale;
}

TEST(LanguageNames, RoundTripAndCase) {
    // Counts from 0 to kLanguageCount - 1, so the enum has to stay without gaps.
    for (int i = 0; i < kinloom::kLanguageCount; ++i)
        EXPECT_EQ(kinloom::LanguageFromName(kinloom::LanguageName(static_cast<Language>(i))), static_cast<Language>(i));
    // Names are matched with their case: French is known, french is not.
    EXPECT_FALSE(kinloom::LanguageFromName("french"));
}

TEST(LanguageConfigParse, NumbersNamesAndBadEntries) {
    engine::LogCapture log;
    auto config = kinloom::LanguageConfig::Parse(
        R"({"Datas":[{"Key":"fr","Language":14},{"Key":"de","Language":"German"},{"Key":"x","Language":"Klingon"},)"
        R"({"Key":"y","Language":77},{"Key":"fr2","Language":14}]})");
    // Five entries go in; Klingon and 77 are dropped with one warning each, and three remain.
    ASSERT_EQ(config.Datas.size(), 3u);
    EXPECT_EQ(config.GetLanguage(Language::German)->Key, "de");
    EXPECT_EQ(config.GetLanguage(Language::French)->Key, "fr");  // the first item of a language
    EXPECT_EQ(config.GetLanguage(Language::Spanish), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names no language"), 2);

    // An empty text, a wrong root, a wrong type for Datas and plain words each give an empty
    // configuration instead of an exception.
    for (const char* bad : {"", "[1,2]", "{\"Datas\": 3}", "not json"}) {
        auto empty = kinloom::LanguageConfig::Parse(bad);
        EXPECT_TRUE(empty.Datas.empty()) << bad;
    }
}

class OldLocalizerStart : public LocalizationTest {};

TEST_F(OldLocalizerStart, DevelopmentOverrideWinsOverTheStoredChoice) {
    WriteStrings("id\tEnglish\tFrench\tGerman\r\nhi\tHello\tSalut\tHallo\r\n");
    auto& localizer = Create("GameManager").AddComponent<kinloom::Localizer>();
    auto repo = std::make_shared<kinloom::LanguageRepo>();
    for (Language l : {Language::English, Language::French, Language::German})
        repo->_languagesData.emplace_back(std::string(kinloom::LanguageName(l)), l, "");
    // The repository, the override and the selection are in place before Initialize, which settles
    // the active language from them.
    localizer._languageRepo = repo;
    localizer._languageOverride = Language::German;
    localizer.SetSelectedLanguage(Language::French);
    localizer.Initialize();
    const Language expected = kinloom::Localizer::IsDevelopmentBuild() ? Language::German : Language::French;
    EXPECT_EQ(localizer.ActiveLanguage(), expected);
    // The override touches the active language alone; the player's choice stays French in both
    // kinds of build.
    EXPECT_EQ(localizer.SelectedLanguage(), Language::French);
}

}  // namespace
