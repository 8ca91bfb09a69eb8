/*
 * Checks how a tab-separated translation table is parsed, unescaped and looked up. ParseText turns
 * the text into two maps for one language, one keyed by id and one by the English text. The lookup
 * tests go through a TranslationTable, which parses a language on its first use and keeps the
 * result until it is purged. They write their table before the first lookup, because a language
 * already cached would not see a later change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/localisation/TranslationTable.h"
#include "LocalizationFixture.h"

using kinloom::Language;
using kinloom::TranslationTable;

namespace {

const char* kHeader = "id\tEnglish\tFrench\r\n";

// One table text and what parsing it must give. Only the listed entries are looked up, while
// idCount is the size of the whole id map, so an unexpected extra id fails the case.
struct ParseCase {
    const char* name;
    std::string text;
    Language language;
    std::vector<std::pair<std::string, std::string>> ids;     // expected id map entries
    std::vector<std::pair<std::string, std::string>> values;  // expected value map entries
    size_t idCount;
    const char* log;  // a line the parse must log, or null
};

TEST(TranslationTableParse, Cases) {
    // A row ends at the carriage return, not at the line feed. After a CR LF the next row
    // therefore begins with "\nhi", which becomes "hi" when that cell is the id, and a text with
    // line feeds alone is a single row.
    const std::vector<ParseCase> cases = {
        {"carriage returns alone end rows", "id\tEnglish\tFrench\rhi\tHello\tSalut\rbye\tBye\tAu revoir\r",
         Language::French, {{"hi", "Salut"}, {"bye", "Au revoir"}}, {{"Hello", "Salut"}}, 2, nullptr},
        {"CR LF: the LF starts the next id cell and is dropped", std::string(kHeader) + "hi\tHello\tSalut\r\n",
         Language::French, {{"hi", "Salut"}}, {{"Hello", "Salut"}}, 1, nullptr},
        {"an LF inside a text stays", std::string(kHeader) + "two\tOne\nTwo\tUn\nDeux\r\n", Language::French,
         {{"two", "Un\nDeux"}}, {{"One\nTwo", "Un\nDeux"}}, 1, nullptr},
        {"the first of two equal ids wins", std::string(kHeader) + "a\tA1\tfirst\r\na\tA2\tsecond\r\n",
         Language::French, {{"a", "first"}}, {{"A1", "first"}, {"A2", "second"}}, 1, nullptr},
        {"the first of two equal English texts wins", std::string(kHeader) + "a\tSame\tfirst\r\nb\tSame\tsecond\r\n",
         Language::French, {{"a", "first"}, {"b", "second"}}, {{"Same", "first"}}, 2, nullptr},
        // Only the id cell loses the LF of a CR LF; here the first column is French.
        {"columns in any order", "French\tid\tEnglish\r\nSalut\thi\tHello\r\n", Language::French,
         {{"hi", "\nSalut"}}, {{"Hello", "\nSalut"}}, 1, nullptr},
        {"a language without a column maps everything to empty", std::string(kHeader) + "hi\tHello\tSalut\r\n",
         Language::German, {{"hi", ""}}, {{"Hello", ""}}, 1, "Header with name German not found!"},
        {"header names are case-sensitive", "id\tEnglish\tfrench\r\nhi\tHello\tSalut\r\n", Language::French,
         {{"hi", ""}}, {}, 1, "Header with name French not found!"},
        {"LF-only line ends make one row", "id\tEnglish\tFrench\nhi\tHello\tSalut\n", Language::French, {}, {}, 0,
         "at least 2 rows"},
        {"a short row is skipped", std::string(kHeader) + "short\tOnly\r\nhi\tHello\tSalut\r\n", Language::French,
         {{"hi", "Salut"}}, {}, 1, "too few cells"},
        {"no id column: nothing is read", "key\tEnglish\tFrench\r\nhi\tHello\tSalut\r\n", Language::French, {}, {},
         0, "Header with name id not found!"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, opened before the parse, keeps the log lines of one case
        // out of the next count.
        engine::LogCapture log;
        auto [ids, values] = TranslationTable::ParseText(c.text, c.language, Language::English);
        EXPECT_EQ(ids.size(), c.idCount);
        for (const auto& [k, v] : c.ids) {
            // Stops the test here, since at() on a missing key would throw.
            ASSERT_TRUE(ids.contains(k)) << k;
            EXPECT_EQ(ids.at(k), v);
        }
        for (const auto& [k, v] : c.values) {
            ASSERT_TRUE(values.contains(k)) << k;
            EXPECT_EQ(values.at(k), v);
        }
        if (c.log) {
            EXPECT_EQ(log.Count(c.log), 1) << c.log;
        }
    }
}

TEST(TranslationTableUnescape, Cases) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"a\\nb", "a\nb"},
        {"a\\\\nb", "a\nb"},  // an escaped backslash before n still breaks the line
        {"\\t\\r\\f\\v\\a\\b\\e", "\t\r\f\v\a\b\x1b"},
        {"\\x41\\u00e9", "A\xC3\xA9"},
        {"\\101\\0", std::string("A\0", 2)},
        {"\\cA\\cz", "\x01\x1a"},
        {"\\\"quoted\\\" \\{0\\}", "\"quoted\" {0}"},
        {"end\\", "end"},
        // Malformed escapes stay as written.
        {"\\q \\x4 \\u12 \\c1 \\8", "\\q \\x4 \\u12 \\c1 \\8"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TranslationTable::UnescapeValue(in), out) << in;
}

// Each test gets a new table object, so its cache starts empty. SetUp writes rows for the
// different outcomes of a lookup: a usable text, an empty cell and a row without an id.
class TranslationTableLookup : public LocalizationTest {
protected:
    void SetUp() override {
        // The doubled backslash puts a literal \n into the cell, which the lookup has to unescape.
        WriteStrings(
            "id\tEnglish\tFrench\r\n"
            "hi\tHello\tSalut\\n!\r\n"
            "blank\tBlank\t\r\n"
            "\tNo id\tSans id\r\n");
    }
    TranslationTable table;
};

TEST_F(TranslationTableLookup, ById) {
    EXPECT_EQ(table.GetById(Language::French, "hi", "x"), "Salut\n!");
    EXPECT_EQ(table.GetById(Language::French, "blank", "raw\\n"), "raw\\n");  // an empty cell: default as passed
    EXPECT_EQ(table.GetById(Language::French, "missing", "def\\n"), "def\n");  // unknown: default unescaped
    // An empty id returns an empty text, neither the default nor the row stored without an id.
    EXPECT_EQ(table.GetById(Language::French, "", "def"), "");
}

TEST_F(TranslationTableLookup, ByValue) {
    EXPECT_EQ(table.GetByValue(Language::French, "Hello"), "Salut\n!");
    // Falls back to the English text when the French cell is empty.
    EXPECT_EQ(table.GetByValue(Language::French, "Blank"), "Blank");
    EXPECT_EQ(table.GetByValue(Language::French, "Unknown\\tText"), "Unknown\tText");
    EXPECT_EQ(table.GetByValue(Language::French, ""), "");
}

TEST_F(TranslationTableLookup, LanguagesAreCachedUntilPurged) {
    EXPECT_FALSE(table.IsCached(Language::French));
    table.GetById(Language::French, "hi", "");
    table.GetById(Language::English, "hi", "");
    EXPECT_TRUE(table.IsCached(Language::French));
    EXPECT_TRUE(table.IsCached(Language::English));

    table.PurgeExcessLanguages(Language::English);
    EXPECT_FALSE(table.IsCached(Language::French));
    EXPECT_TRUE(table.IsCached(Language::English));
    // A purged language is parsed again, from the table as it is now.
    WriteStrings("id\tEnglish\tFrench\r\nhi\tHello\tBonjour\r\n");
    EXPECT_EQ(table.GetById(Language::French, "hi", ""), "Bonjour");
}

// Views translate again on every refresh: a missing or empty translation is told once per language and text.
TEST_F(TranslationTableLookup, AMissingTranslationIsLoggedOncePerKey) {
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(table.GetById(Language::French, "missing", "Hello"), "Hello");
        EXPECT_EQ(table.GetById(Language::French, "blank", "Blank"), "Blank");
        EXPECT_EQ(table.GetByValue(Language::French, "Unknown"), "Unknown");
        // A found text must log nothing, which the total of three below confirms.
        EXPECT_EQ(table.GetById(Language::French, "hi", ""), "Salut\n!");
    }
    EXPECT_EQ(log.Count("id `missing` not found for French"), 1);
    EXPECT_EQ(log.Count("id `blank` is empty or null for French"), 1);
    EXPECT_EQ(log.Count("value `Unknown` not found for French"), 1);
    EXPECT_EQ(log.Count("L10N"), 3);
    // The same id in another language is a new key and is reported again.
    table.GetById(Language::German, "missing", "Hello");
    EXPECT_EQ(log.Count("not found for German"), 1);
}

TEST_F(TranslationTableLookup, MissingTableGivesDefaults) {
    // Must come before the first lookup, which is when the table is read.
    engine::Resources::SetDirForTests(data.Path());  // no Strings there
    engine::LogCapture log;
    EXPECT_EQ(table.GetById(Language::French, "hi", "Hello"), "Hello");
    EXPECT_EQ(table.GetByValue(Language::French, "Hello"), "Hello");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "translation table"), 1);  // parsed once, cached empty
}

}  // namespace
