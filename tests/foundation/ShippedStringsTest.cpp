/*
 * Checks the shipped string table against the language configuration and the fonts. SetUp reads
 * the column names from the raw resource and the ids from the table's English map, and the tests
 * then walk languages and ids. They cover that columns and offered languages match, that every
 * text is present, translated and drawable, and that right-to-left clues begin in their own
 * script. Failures name the column or id, so a bad entry can be found in the table.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/TranslationTable.h"
#include "foundation/util/StringExtension.h"
#include "support/GameEngineFixture.h"

using kinloom::Language;
using kinloom::TranslationTable;

namespace {

// Turns missing characters into text that a failure message can print, one code point at a time.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) engine::unicode::Append(out, c);
    return out;
}

// The table and the language configuration as they ship.
class ShippedStrings : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        auto text = engine::Resources::LoadText(TranslationTable::StringsResourceFileName);
        ASSERT_TRUE(text) << "resources/Strings is missing";
        std::string_view t = *text;
        // The header is what comes before the first carriage return, so the resource is expected
        // to have CR LF line ends; with bare line feeds the header would take in the whole text.
        std::string_view header = t.substr(0, t.find('\r'));
        size_t start = 0;
        // Splits at tabs. The last name has no tab after it, so its end is the header's length and
        // start becomes one more than that, which ends the loop. For "id", a tab and "English",
        // start goes 0, 3, 11 with a length of 10.
        while (start <= header.size()) {
            size_t end = header.find('\t', start);
            if (end == std::string_view::npos) end = header.size();
            columns.emplace_back(header.substr(start, end - start));
            start = end + 1;
        }
        ids.clear();
        for (const auto& [id, english] : table.GetOrCreateLangMap(Language::English).first) ids.push_back(id);
        ASSERT_FALSE(ids.empty());
    }

    std::vector<std::string> columns;
    std::vector<std::string> ids;
    TranslationTable table;
};

TEST_F(ShippedStrings, EverySupportedLanguageHasAColumnAndEveryColumnIsSupported) {
    const auto& config = kinloom::LanguageConfig::Shipped();
    ASSERT_NE(config.GetLanguage(Language::English), nullptr);
    // The first column holds the ids and is no language, so it is left out of the set.
    std::set<std::string> languageColumns(columns.begin() + 1, columns.end());
    EXPECT_EQ(columns.front(), "id");
    for (const auto& item : config.Datas) {
        EXPECT_TRUE(languageColumns.contains(std::string(LanguageName(item.Language))));
        // Its flag is a glyph of the emoji font.
        engine::Sprite flag = kinloom::LanguageHelper::FlagSprite(item.Key);
        ASSERT_FALSE(flag.Empty()) << item.Key;
        EXPECT_TRUE(engine::MissingGlyphs(engine::FontSet::Current(), flag.key.substr(6)).empty()) << item.Key;
    }
    // The other direction: a column must name a known language, and that language must be offered.
    for (const std::string& column : languageColumns) {
        auto language = kinloom::LanguageFromName(column);
        ASSERT_TRUE(language) << column;
        EXPECT_NE(config.GetLanguage(*language), nullptr) << column << " has a column but is not offered";
    }
}

// Each text of each language is there, keeps the English placeholders and draws with that language's fonts.
TEST_F(ShippedStrings, EveryTextRendersInEveryLanguageWithoutMissingGlyphs) {
    auto& fallbacker = Create("Fonts").AddComponent<kinloom::CJKFallbacker>();
    auto& fonts = engine::FontSet::Current();
    for (size_t c = 1; c < columns.size(); ++c) {
        // Relies on each header after the first naming a language, which the column test asserts.
        const Language language = *kinloom::LanguageFromName(columns[c]);
        SCOPED_TRACE(columns[c]);
        auto update = fallbacker.UpdateFallbackAsync(language);
        // The glyph checks below depend on the fallback fonts of this language, so the update has
        // to be done before they run.
        ASSERT_TRUE(StepUntil([&] { return update.IsDone(); }, 10));
        // Date names come from CultureInfo and not from the table, so the loop over the ids would
        // not reach them.
        const engine::DateNames& names = kinloom::CultureInfo::For(language).DateNames();
        for (const auto* list : {&names.months, &names.monthsShort})
            for (const std::string& name : *list) EXPECT_TRUE(engine::MissingGlyphs(fonts, name).empty()) << name;
        for (const auto* list : {&names.days, &names.daysShort})
            for (const std::string& name : *list) EXPECT_TRUE(engine::MissingGlyphs(fonts, name).empty()) << name;
        for (const std::string& id : ids) {
            const std::string english = table.GetById(Language::English, id, "");
            const std::string text = table.GetById(language, id, "");
            ASSERT_FALSE(text.empty()) << id;
            if (language != Language::English) {
                EXPECT_NE(text, english) << id << " is not translated";
            }
            // A translation that lost or renamed a placeholder would fail here, as the value meant
            // for it would have nowhere to go.
            EXPECT_EQ(kinloom::StringExtension::GetVarKeys(text), kinloom::StringExtension::GetVarKeys(english)) << id;
            // Both fonts are tried, because a glyph found through one may be missing through the
            // other.
            for (const char* font : {"Body", "Title"}) {
                engine::TextStyle style;
                style.font = font;
                std::u32string missing = engine::MissingGlyphs(fonts, text, style);
                EXPECT_TRUE(missing.empty()) << id << " in " << font << ": " << Utf8(missing);
            }
        }
    }
}

// A clue in a right-to-left language starts with a word of its script once its names are in, so it reads right
// to left even where only its first letter is looked at (a layout not told the language shown).
TEST_F(ShippedStrings, RightToLeftCluesStartWithAWordOfTheirScript) {
    // Match a whole placeholder by its ending. Excluding the closing brace keeps a match inside
    // one pair of braces, so two placeholders in a text are replaced separately.
    const std::regex name("\\{[^}]*-name\\}"), relation("\\{[^}]*-relation\\}");
    for (Language language : {Language::Arabic, Language::Hebrew}) {
        SCOPED_TRACE(kinloom::LanguageName(language));
        const std::string boyfriend = table.GetById(language, "couple.relation.boyfriend", "");
        for (const std::string& id : ids) {
            std::string text = table.GetById(language, id, "");
            // Only texts with a name placeholder count as clues here; the rest are passed over.
            if (!std::regex_search(text, name)) continue;
            // The name put in is Latin on purpose: a clue that opens with the placeholder would
            // then start left to right and fail. Relations get a word of the language itself, as
            // they would when shown.
            text = std::regex_replace(std::regex_replace(text, name, "Ann"), relation, boyfriend);
            EXPECT_TRUE(engine::StartsRightToLeft(text)) << id << ": " << text;
        }
    }
}

}  // namespace
