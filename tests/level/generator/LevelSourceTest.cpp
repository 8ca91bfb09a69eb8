/*
 * A small configuration document is put in place of real level records to check which source a
 * level number is built from. A record can carry tuning, a level text, both or neither, and
 * numbers 1 and 6 have two records each. The fixture hands the document to the configuration
 * service and then has DataEditor prepare its data, and a test that changes a record repeats both
 * steps in that order. Most tests go through the manager; the last one uses the generator and the
 * debug button directly.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/DataEditor.h"
#include "level/board/Person.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GenControler.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/model/StageDropRule.h"
#include "sdk/liveops/ConfigService.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// Three persons, so a build from this text is recognised by its three slots. The sentence and its
// answer name the same two persons.
const char* kText = R"({"sublevels":[{"id":"subLevel_0","families":[{"id":"family_1","parents":["M1","F1"],"children":["M2"]}],
  "clues":[{"id":"M2","clue":"{M2} is {M1}'s son","complete":"[ M2, M1 ]"}]}]})";
// The second record of level 1: two children, so a build of it is told from a build of the first.
const char* kTextAgain = R"({"sublevels":[{"id":"subLevel_0","families":[{"id":"family_1","parents":["M1","F1"],"children":["M2","F2"]}],
  "clues":[{"id":"M2","clue":"{M2} is {M1}'s son","complete":"[ M2, M1 ]"},{"id":"F2","clue":"{F2} is {F1}'s daughter","complete":"[ F2, F1 ]"}]}]})";
// Reads, but no tree can be drawn from it.
const char* kParentless = R"({"sublevels":[{"id":"subLevel_0","families":[{"id":"family_1","children":["M1"]}]}]})";

class LevelSourceTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        // DataEditor is static and outlives a single test, so it is cleared here as well as in
        // TearDown.
        DataEditor::Reset();
        DataEditor::Init();
        engine::Json text = kText;
        // Without tuning or without text the key is left out of the record altogether, not written
        // as empty. A record with text but no text of its own gets the three-person one.
        auto record = [&](const char* id, int number, const char* tuning, bool withText, const char* json = nullptr) {
            engine::Json r = {{"id", id}, {"LevelNumber", number}, {"LevelType", "Normal"}};
            if (tuning) r["DynamicLevel"] = tuning;
            if (withText) r["JsonData"] = json ? json : kText;
            return r;
        };
        // LevelList names records by id, not by level number. The record unlisted_tuning is left
        // out of it on purpose: it shares number 6 with listed_six and stands before it in the
        // table.
        doc = {
            {"models",
             {{"DynamicLevel",
               {{{"id", "tuned"}, {"SublevelCount", 2}, {"MinFamilyCountPerSublevel", 1}, {"MaxFamilyCountPerSublevel", 2},
                 {"MinChildrenCountInFamily", 1}, {"MaxChildrenCountInFamily", 2}, {"SameSexMarriageChance", 0.0},
                 {"ChanceOfSingleParent", 0.0}, {"LinkingFamilyConnectionAsParentChance", 0.5},
                 {"NewFamilyConnectionAsParentChance", 0.5}}}},
              {"Levels",
               {record("text", 1, nullptr, true), record("tuned_only", 2, "tuned", false),
                record("both", 3, "tuned", true), record("empty", 4, nullptr, false),
                record("broken", 5, nullptr, true, "{\"sublevels\": 7}"), record("text_again", 1, nullptr, true, kTextAgain),
                record("unlisted_tuning", 6, "tuned", false), record("listed_six", 6, nullptr, true),
                record("parentless", 7, nullptr, true, kParentless)}},
              {"GenerativeLevel",
               {{{"id", "g"},
                 {"LevelList", {"text", "tuned_only", "both", "empty", "broken", "text_again", "listed_six", "parentless"}}}}}}}};
        sdk::liveops::ConfigService::Instance().Models().SetDocument(doc);
        DataEditor::PrepareGeneratedData();

        // The builder goes into the scene along with the manager; the last test reaches it through
        // LevelBuilder::Instance().
        Create("LevelBuilder").AddComponent<LevelBuilder>();
        manager = &Create("Gameplay").AddComponent<LevelGeneratorManager>();
    }
    void TearDown() override {
        DataEditor::Reset();
        EngineFixture::TearDown();
    }

    // Kept after SetUp so that a test can change one record and hand the whole document over
    // again.
    engine::Json doc;
    engine::Ref<LevelGeneratorManager> manager;
};

}  // namespace

TEST_F(LevelSourceTest, OnlyLevelTextsOverrideAtLevelStart) {
    engine::LogCapture log;
    manager->SetOverrideLevelList();
    // One number per listed record, in the order of the list. The unlisted record of number 6 adds
    // nothing, so 6 stands once.
    EXPECT_EQ(manager->overrideLevelList, (std::vector<int>{1, 2, 3, 4, 5, 1, 6, 7}));
    EXPECT_EQ(log.Count("new level to override 1"), 2) << "a number listed twice stands twice";
    struct Case {
        int number;
        bool overrides;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, true}, {6, false}, {8, false}};
    // Tuning is what rules an override out: 2 and 3 have it, while 4 passes with neither tuning
    // nor text. Number 6 is listed with a text only and is still refused, as the first record of
    // that number in the table has tuning. Number 8 is not in the list.
    for (const Case& c : cases) EXPECT_EQ(manager->IsLevelOverride(c.number), c.overrides) << c.number;
    // Number 8 is asked for once, but it is compared with both entries of number 1.
    EXPECT_EQ(log.Count("level to override [1 vs 8]"), 2);
}

TEST_F(LevelSourceTest, GenerateLevelBuildsTheFirstRecordOfTheNumber) {
    engine::Engine::Current().SeedRandom(4);
    struct Case {
        int number;
        bool built;
        const char* build;
    } cases[] = {{1, true, "Data loaded from JSON"}, {2, true, "Data loaded from parameter"},
                 {3, true, "Data loaded from parameter"}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(manager->GenerateLevel(c.number), c.built) << c.number;
        EXPECT_EQ(log.Count(c.build), 1) << c.number << ": tuning wins over a text";
        ASSERT_TRUE(manager->generatedLevel) << c.number;
        EXPECT_NE(manager->generatedLevel->GetComponent<Level>(), nullptr);
    }
    ASSERT_TRUE(manager->GenerateLevel(1));
    // The first record has three persons and the second has four, so the slot count tells which
    // one was built.
    EXPECT_EQ(manager->generatedLevel->GetComponent<Level>()->PersonSlots().size(), 3u)
        << "level 1 is listed twice: the first record is built";
    // Level 1 has been built from its text since, so the generator still holds what it made for
    // level 3, whose tuning asks for two sublevels.
    EXPECT_EQ(manager->GetDynamicLevelGenerator().GeneratedSublevels.size(), 2u) << "the record's two sublevels";
}

TEST_F(LevelSourceTest, AFailedLevelLeavesNoStaleLevelBehind) {
    // A good level has to exist first, or there would be nothing stale to leave behind.
    ASSERT_TRUE(manager->GenerateLevel(1));
    ASSERT_TRUE(manager->generatedLevel);
    struct Case {
        int number;
        const char* error;
    } cases[] = {{4, "No level data found"}, {9, "No level data found"}, {5, "Level 5 could not be built"},
                 {7, "Level 7 could not be built"}};
    // Four ways to fail: a record with neither source, a number without a record, a text of the
    // wrong shape and a tree without parents. The first case shows that the old level is removed,
    // and the others that none comes back.
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(manager->GenerateLevel(c.number)) << c.number;
        EXPECT_FALSE(manager->generatedLevel) << c.number;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.number;
    }
}

// A record's text is read and checked once while it is unchanged: a configuration update that changes it is
// built as changed, a text that cannot be read or that the checks refuse is refused with its reason every
// time, and a build does not alter what the next build of the same text reads.
TEST_F(LevelSourceTest, ALevelTextIsBuiltAsItStandsAfterEveryUpdate) {
    const char* unreadable = "{\"sublevels\": 7}";
    // The order matters: the same text twice in a row, a changed one, each refused text twice, and
    // then a return to texts that were built before. This catches a result that is kept too long
    // as well as a refusal that is reported only once.
    struct Case {
        const char* text;
        size_t slots;  // 0: refused
    } cases[] = {{kText, 3},      {kText, 3},      {kTextAgain, 4},  {unreadable, 0}, {unreadable, 0}, {kTextAgain, 4},
                 {kParentless, 0}, {kParentless, 0}, {kText, 3},      {kTextAgain, 4}};
    std::vector<std::string> firstPersons;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The first entry of the table is also the first record of number 1, which is the one that
        // gets built.
        doc["models"]["Levels"][0]["JsonData"] = c.text;
        sdk::liveops::ConfigService::Instance().Models().SetDocument(doc);
        DataEditor::PrepareGeneratedData();
        engine::LogCapture log;
        ASSERT_EQ(manager->GenerateLevel(1), c.slots != 0) << i;
        // This compares pointers, not characters. It works because the table holds the very same
        // pointers, and the comparison with kText further down relies on that too.
        if (c.text == unreadable) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level 1 could not be built: The level text cannot be read"), 1) << i;
            continue;
        }
        if (c.slots == 0) {
            // The summary gives the number of problems, and the problem itself follows as an error
            // of its own.
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level 1 could not be built: The level cannot be built (1 problems)"), 1) << i;
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "  Family 'family_1' has no parent"), 1) << i;
            continue;
        }
        const Level* level = manager->generatedLevel->GetComponent<Level>();
        EXPECT_EQ(level->PersonSlots().size(), c.slots) << i;
        EXPECT_EQ(manager->generatedLevelText, c.text) << i;
        std::vector<std::string> persons;
        for (const auto& person : level->Persons()) persons.push_back(person->ID());
        // The first case uses kText and sets the reference. The second and the ninth build the
        // same text again and must give the same persons in the same order.
        if (i == 0) firstPersons = persons;
        if (c.text == kText) EXPECT_EQ(persons, firstPersons) << i << ": as the first build of this text";
        // Drops are judged on this text's tree, not on one read from an earlier text: the rule has a place for
        // every card.
        const auto places = level->DropRule()->PlacesFor(level->Persons());
        for (size_t p = 0; p < places.size(); ++p) EXPECT_TRUE(places[p]) << i << ": no place for " << level->Persons()[p]->ID();
    }
}

TEST_F(LevelSourceTest, TheDebugRoadBuildsAtOnceAndTheListingNamesEveryOverrideLevel) {
    // One capture spans the whole test, so the counts add up: one dynamic build after the first
    // call, three after the record and the button.
    engine::LogCapture log;
    engine::Engine::Current().SeedRandom(8);
    DynamicLevelGenerator generator;
    generator.tuner.sublevelCount = 3;
    const LevelBuildResult result = generator.BuildLevel(*LevelBuilder::Instance(), engine::Engine::Current().GetRandom());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.level->SublevelCount(), 3);
    EXPECT_EQ(log.Count("[Generator] Building Dynamic level "), 1);

    config::DynamicLevel record;
    record.SublevelCount = 2;
    // Equal minimum and maximum leave nothing to chance here: one family per sublevel with one
    // child.
    record.MinFamilyCountPerSublevel = record.MaxFamilyCountPerSublevel = 1;
    record.MinChildrenCountInFamily = record.MaxChildrenCountInFamily = 1;
    const LevelBuildResult fromRecord = generator.GenerateDynamicLevel(record, *LevelBuilder::Instance(), engine::Engine::Current().GetRandom());
    ASSERT_TRUE(fromRecord.ok) << fromRecord.error;
    EXPECT_EQ(fromRecord.level->SublevelCount(), 2);

    // The debug button: the current tuning values, built by the scene's builder.
    auto& button = Create("GenControler").AddComponent<GenControler>();
    // The button has a generator of its own, so the tuning set on the local one above does not
    // reach it.
    button.dynamicLevelGenerator.tuner.sublevelCount = 4;
    const LevelBuildResult pressed = button.GenerateDynamicLevelButton();
    ASSERT_TRUE(pressed.ok) << pressed.error;
    EXPECT_EQ(pressed.level->SublevelCount(), 4);
    EXPECT_EQ(log.Count("[Generator] Building Dynamic level "), 3);

    DynamicLevelGenerator::LogGenerativeLevels();
    // One line is logged per listed record, so number 1 appears twice.
    EXPECT_EQ(log.Count("LevelNumber: 1 LevelType: Normal Dynamic: False JSON: True"), 2);
    EXPECT_EQ(log.Count("LevelNumber: 2 LevelType: Normal Dynamic: True JSON: False"), 1);
    EXPECT_EQ(log.Count("LevelNumber: 3 LevelType: Normal Dynamic: True JSON: True"), 1);
    EXPECT_EQ(log.Count("LevelNumber: 4 LevelType: Normal Dynamic: False JSON: False"), 1);
    // The list is emptied in the shared configuration itself, which TearDown resets for the next
    // test.
    DataEditor::Configs::GenerativeLevel->LevelList.ids = std::vector<std::string>{};
    DynamicLevelGenerator::LogGenerativeLevels();
    // The eight lines are those of the first listing, one for each id in the list.
    EXPECT_EQ(log.Count("LevelNumber: "), 8) << "an empty list adds nothing";
}
