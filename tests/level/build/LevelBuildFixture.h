/*
 * Supplies the common ground for tests that build levels: a three-generation level text, a fixture
 * that seeds the engine and adds a LevelBuilder, and lookups into the level that comes out. SetUp
 * has to run before Build, which goes through the builder pointer SetUp fills. The lookups take
 * the level as a parameter, so a test that builds several can ask about whichever one still
 * stands.
 */
#pragma once
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "support/GameEngineFixture.h"

namespace buildtest {

// Three sublevels over three generations. M2 is met as a child in the first and is a parent in the second.
//
//      M1 ---- F1                 subLevel_0
//          |
//     M2 ----- F2 ---- M3         subLevel_1: F3, F4 / subLevel_2: M3, M4
//     F3 |         |
//       F4        M4
inline const char* kThreeGenerations = R"({
  "personData": [{"id": "M2", "sprite": "", "name": "Arlo", "assign": "", "activeEnabledSublevels": ["subLevel_1"]}],
  "sublevels": [
    {"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2", "F2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]", "translationId": "clue.wife"},
               {"id": "M2", "clue": "{M2} is {F1}'s son", "complete": "[ M2, F1 ]", "translationId": ""},
               {"id": "F2", "clue": "{F2} is {M2}'s sister", "complete": "[ F2, M2 ]"}]},
    {"id": "subLevel_1",
     "families": [{"id": "family_2", "parents": ["M2", "F3"], "children": ["F4"]}],
     "clues": [{"id": "F3", "clue": "{F3} is {M2}'s wife", "complete": "[ F3, M2 ]"},
               {"id": "F4", "clue": "{F4} is {F3}'s daughter", "complete": "[ F4, F3 ]"}]},
    {"id": "subLevel_2",
     "families": [{"id": "family_3", "parents": ["F2", "M3"], "children": ["M4"]}],
     "clues": [{"id": "M3", "clue": "{M3} is {F2}'s husband", "complete": "[ M3, F2 ]"},
               {"id": "M4", "clue": "{M4} is {M3}'s son", "complete": "[ M4, M3 ]"}]}]})";

class LevelBuildFixture : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        engine::Engine::Current().SeedRandom(5);
        builder = &Create("LevelBuilder").AddComponent<kinloom::LevelBuilder>();
    }
    kinloom::Level& Build(const char* text = kThreeGenerations) {
        // The explicit string_view picks the text overload; BuildLevel also takes a LevelData
        // record.
        kinloom::LevelBuildResult result = builder->BuildLevel(std::string_view{text});
        // ASSERT_TRUE cannot stand here: it returns without a value, and this function returns a
        // reference.
        EXPECT_TRUE(result.ok) << result.error;
        return *result.level;
    }
    engine::SceneObject* Find(kinloom::Level& level, const std::string& path) {
        return level.GetSceneObject().FindChild(path);
    }
    // Walks the cards, skipping empty references, and answers null when no card has the id.
    kinloom::Person* Card(kinloom::Level& level, const std::string& id) {
        for (auto& p : level.Persons())
            if (p && p->ID() == id) return p.Get();
        return nullptr;
    }
    // Slots are matched by object name, so "M2" finds "PersonSlotM2". A change to how the builder
    // names slots has to be followed here.
    kinloom::PersonSlot* SlotOf(kinloom::Level& level, const std::string& id) {
        for (auto& s : level.PersonSlots())
            if (s && s->GetSceneObject().GetName() == "PersonSlot" + id) return s.Get();
        return nullptr;
    }
    // Quiet while a test makes the build refuse on purpose.
    struct QuietLog {
        // Tied to a scope, so a failed ASSERT that leaves the test early still turns the console
        // on again.
        QuietLog() { engine::Log::SetConsoleEnabled(false); }
        ~QuietLog() { engine::Log::SetConsoleEnabled(true); }
    };

    kinloom::LevelBuilder* builder = nullptr;
};

}  // namespace buildtest
