/*
 * Checks how level records are read from JSON, written back and refused when malformed. One sample
 * level goes through FromJson, the lookups and ToJson, then through FromJson again for comparison.
 * The failure cases look for the path of the offending field in the error text, first from
 * FromJson directly and then in the log line of ParseLevelRecord.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "level/build/LevelData.h"

using namespace kinloom;

namespace {

// The sample mixes the lenient cases: FM2 is recorded twice, "note" is an extra key, the second
// clue lacks translationId and unlock, and family_2 has no children list.
const char* kLevel = R"({
  "personData": [{"id": "FM2", "sprite": "Doctor", "name": "", "assign": "", "activeEnabledSublevels": ["subLevel_1"]},
                 {"id": "FM2", "sprite": "Nurse"}],
  "sublevels": [
    {"id": "subLevel_0", "note": "ignored",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["FM2", "F2"]}],
     "clues": [{"id": "FM2", "clue": "{FM2} is {M1} son", "complete": "[ FM2, M1 ]", "translationId": "", "unlock": []},
               {"id": "F2", "clue": "{F2} is {F1} daughter", "complete": "[ F2, F1 ]"}]},
    {"id": "subLevel_1", "families": [{"id": "family_2", "parents": ["FM2"]}]}],
  "version": "7"})";

}  // namespace

TEST(LevelData, ReadsFieldByFieldAndWritesWhatReadsBackEqual) {
    std::string error;
    auto level = LevelData::FromJson(kLevel, &error);
    ASSERT_TRUE(level) << error;
    ASSERT_EQ(level->sublevels.size(), 2u);
    const SublevelData& first = level->sublevels[0];
    EXPECT_EQ(first.families[0].children, (std::vector<std::string>{"FM2", "F2"}));
    EXPECT_EQ(first.clues[1].translationId, "");
    EXPECT_TRUE(first.clues[1].unlock.empty());
    EXPECT_TRUE(level->sublevels[1].families[0].children.empty()) << "an absent list reads as empty";
    EXPECT_EQ(level->FindPerson("FM2")->sprite, "Doctor") << "the first record of an id counts";
    EXPECT_EQ(level->FindPerson("M9"), nullptr);
    // Each clue gives one line: its text, a space, the "complete" string exactly as written with
    // its inner spaces, and a line break.
    EXPECT_EQ(first.RawClueMarkup(), "{FM2} is {M1} son [ FM2, M1 ]\n{F2} is {F1} daughter [ F2, F1 ]\n");

    // Equal data alone would not show that the writer is stable, so the text written from the
    // reread level must also match the first text, in both layouts.
    for (bool pretty : {false, true}) {
        const std::string text = level->ToJson(pretty);
        auto again = LevelData::FromJson(text);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *level);
        EXPECT_EQ(again->ToJson(pretty), text);
    }
    EXPECT_NE(level->ToJson(true).find('\n'), std::string::npos);
}

TEST(LevelData, AnIdWithACapitalMIsMale) {
    // The M may stand anywhere, as in "FM2" and "XM", but a small m does not count and an empty id
    // is not male.
    for (const char* male : {"M1", "FM2", "XM"}) EXPECT_TRUE(IsMalePersonId(male)) << male;
    for (const char* female : {"F1", "m1", ""}) EXPECT_FALSE(IsMalePersonId(female)) << female;
}

TEST(LevelData, AMalformedTextNamesTheFieldAndThrowsNothing) {
    struct Case {
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {"{\"sublevels\": [", "not valid JSON"},
        {"[]", "the level: expected an object"},
        {R"({"sublevels": {}})", "sublevels: expected an array"},
        {R"({"personData": [{"id": 3}]})", "personData[0].id: expected a string, found number"},
        {R"({"sublevels": [{"id": "subLevel_0", "families": [{"id": "f", "parents": ["M1", 5]}]}]})",
         "sublevels[0] \"subLevel_0\".families[0].parents[1]: expected a string"},
        {R"({"sublevels": [{"clues": [{"clue": "{M1}", "complete": ["M1"]}]}]})", "sublevels[0].clues[0].complete: expected a string"},
        {R"({"sublevels": [7]})", "sublevels[0]: expected an object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(c.text, &error)) << c.text;
        // Only a part of the message is compared, so the wording around the field path may change
        // but the path itself, with its indexes and the id where there is one, may not.
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
    // The error below is expected, so it is kept off the console while LogCapture still records
    // it. The console has to be switched on again for the tests that follow.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    EXPECT_FALSE(ParseLevelRecord(R"({"personData": [{"id": 3}]})", "level_12"));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Level] Level record \"level_12\": personData[0].id"), 1);
}
