/*
 * Checks what LevelBuilder makes of a level given as text or as a LevelData record: the object
 * tree, clue ids, person metadata, refusal of bad input and repeatability under a seed. Tests go
 * through the fixture's Build, or call BuildLevel themselves when they need the result's ok, error
 * and problems. A successful build replaces the level before it, so a plain reference must not be
 * used past the next one. Tests with generated levels seed the engine first, because the generator
 * draws from the engine's random source.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "level/build/FamilyConnector.h"
#include "level/build/FamilyLine.h"
#include "level/build/GenerativeObjectLinker.h"
#include "level/build/LevelBuildFixture.h"
#include "level/build/SampleLevel.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/person/PersonFactory.h"
#include "level/tray/PersonDrawer.h"

using namespace kinloom;
using engine::Vec3;

namespace {

class LevelBuildTest : public buildtest::LevelBuildFixture {};

TEST_F(LevelBuildTest, ALevelTextBuildsItsObjectTree) {
    Level& level = Build();
    // No level index is set in this test, so this is the builder's default name; LevelManagerTest
    // sets "07" and gets "Easy07".
    EXPECT_EQ(level.GetSceneObject().GetName(), "Easy01");
    ASSERT_EQ(level.SublevelCount(), 3);
    const char* names[] = {"subLevel_0", "subLevel_1", "subLevel_2"};
    for (int i = 0; i < 3; ++i) {
        Sublevel& sublevel = *level.Sublevels()[i];
        EXPECT_EQ(sublevel.GetSceneObject().GetName(), names[i]);
        // Sublevel numbers count from one, while Sublevels() is indexed from zero.
        EXPECT_EQ(sublevel.SublevelNumber(), i + 1);
        // Each tray waits 4 units above the one before it.
        auto& linker = *sublevel.GetSceneObject().GetComponent<GenerativeObjectLinker>();
        // For subLevel_2, i is 2 and the expected height is 4 * 3 = 12.
        EXPECT_FLOAT_EQ(linker.personDrawer->GetTransform().GetPosition().y, 4.0f * (i + 1)) << names[i];
    }
    EXPECT_EQ(level.ActiveSublevel(), level.Sublevels()[0]);

    // Cards and slots stand in the sublevel where their person is first met.
    EXPECT_NE(Find(level, "subLevel_0/Slots/PersonSlotM2"), nullptr);
    EXPECT_NE(Find(level, "subLevel_0/PersonDrawer/Content/Person-M2"), nullptr);
    // M2 is a parent in subLevel_1 as well, yet gets no second slot there.
    EXPECT_EQ(Find(level, "subLevel_1/Slots/PersonSlotM2"), nullptr);
    EXPECT_NE(Find(level, "subLevel_2/Tools/family_3"), nullptr);
    // The three families name 4 + 3 + 3 = 10 persons. M2 and F2 are each named twice, which leaves
    // 8.
    EXPECT_EQ(level.Persons().size(), 8u);
    EXPECT_EQ(level.PersonSlots().size(), 8u);
    // Keeps the tray's own order, so the comparisons below also check that cards lie in the order
    // the families name them, parents before children.
    auto trayIds = [&](int i) {
        std::vector<std::string> ids;
        for (auto& p : level.Sublevels()[i]->GetPersonDrawer()->DrawerPersons()) ids.push_back(p->ID());
        return ids;
    };
    EXPECT_EQ(trayIds(0), (std::vector<std::string>{"M1", "F1", "M2", "F2"}));
    EXPECT_EQ(trayIds(1), (std::vector<std::string>{"F3", "F4"}));
    EXPECT_EQ(trayIds(2), (std::vector<std::string>{"M3", "M4"}));

    // M2's one slot belongs to his parents' family and to his own.
    auto* family2 = Find(level, "subLevel_1/Tools/family_2")->GetComponent<FamilyConnector>();
    EXPECT_EQ(family2->GetParentIds(), (std::vector<std::string>{"M2", "F3"}));
    EXPECT_EQ(family2->sublevel, level.Sublevels()[1]);

    // Lines: a couple with two children has six, a couple with one child four; all under their connectors.
    EXPECT_EQ(level.Lines().size(), 14u);
    // The 14 is made of 6 lines for family_1 and 4 each for family_2 and family_3.
    for (auto& line : level.Lines()) {
        EXPECT_NE(line->GetSceneObject().GetComponentInParent<FamilyConnector>(), nullptr);
        EXPECT_FALSE(line->ActiveEnabledSublevels().empty());
    }
    // Three rows, four units apart.
    EXPECT_FLOAT_EQ(SlotOf(level, "M2")->GetTransform().GetPosition().y, SlotOf(level, "M1")->GetTransform().GetPosition().y - 4);
    // F4 is a child of M2, who is a child of M1, so the slot stands two rows down: 2 * 4 = 8.
    EXPECT_FLOAT_EQ(SlotOf(level, "F4")->GetTransform().GetPosition().y, SlotOf(level, "M1")->GetTransform().GetPosition().y - 8);
}

TEST_F(LevelBuildTest, CluesGetTheirTranslationIdsAndPersonsTheirMetadata) {
    Level& level = Build();
    const HintList& hints = level.Sublevels()[0]->Hints();
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(hints[0]->L10NId().value_or(""), "clue.wife");
    // Without an id of its own a clue keeps the one its markup gave it.
    EXPECT_NE(hints[1]->L10NId().value_or(""), "clue.wife");
    // rfind with start position 0 is a prefix test: it gives 0 when the id begins with "easy01."
    // and npos otherwise.
    EXPECT_EQ(hints[1]->L10NId().value_or("").rfind("easy01.", 0), 0u) << hints[1]->L10NId().value_or("");
    // A set makes the comparison independent of the order in which the answers are held.
    std::set<std::string> answers;
    for (auto& p : hints[1]->AnswerPersons()) answers.insert(p->ID());
    EXPECT_EQ(answers, (std::set<std::string>{"M2", "F1"}));

    Person& m2 = *Card(level, "M2");
    EXPECT_EQ(m2.PersonName(), "Arlo");
    // The text has metadata for M2 alone, so F2 goes by its id.
    EXPECT_EQ(Card(level, "F2")->PersonName(), "F2");
    std::vector<std::string> enabled;
    for (auto& s : m2.ActiveEnabledSublevels()) enabled.push_back(s->GetSceneObject().GetName());
    // M2's record lists just subLevel_1; subLevel_0, where he is first met, is expected as well
    // and comes first.
    EXPECT_EQ(enabled, (std::vector<std::string>{"subLevel_0", "subLevel_1"}));
    EXPECT_FALSE(m2.PortraitSprite().Empty());
}

TEST_F(LevelBuildTest, BuildingTwiceLeavesOneLevel) {
    Level& first = Build();
    // A Ref turns false once its object is destroyed, which lets the test ask about the first
    // level after it has gone. The plain reference `first` could not be used for that.
    engine::Ref<Level> firstRef = &first;
    Level& second = Build();
    EXPECT_FALSE(firstRef);
    // Checked before Step: the old level must already be out of the search in the frame of the
    // second build. The check after Step shows that the frame's end takes nothing more away and
    // that the survivor is the second level.
    EXPECT_EQ(GetWorld().FindObjectsOfType<Level>(true).size(), 1u);
    Step();
    EXPECT_EQ(GetWorld().FindObjectsOfType<Level>(true), std::vector<Level*>{&second});
    EXPECT_EQ(builder->GetLevel(), &second);
}

TEST_F(LevelBuildTest, ARecordFromTheGeneratorKeepsItsSublevelsAsTextAndNoMetadataButItsClueIds) {
    LevelData record = *LevelData::FromJson(buildtest::kThreeGenerations);
    // Metadata that would be visible if it were used: M1 must still be called "M1" after the
    // build, not by the name given here.
    record.personData = {{"M1", "Doctor", "Should not show", "", {}}};
    LevelBuildResult result = builder->BuildLevel(record);
    ASSERT_TRUE(result.ok) << result.error;
    // Reading the builder's kept text back through FromJson compares contents, so spacing and key
    // order in the text do not matter.
    auto kept = LevelData::FromJson(builder->GeneratedJsonString());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->personData.empty());
    EXPECT_EQ(kept->sublevels, record.sublevels);
    Person& m1 = *Card(*result.level, "M1");
    EXPECT_EQ(m1.PersonName(), "M1");
    // Clue ids sit in the sublevels, not in the metadata, so they survive while the person's name
    // is dropped.
    EXPECT_EQ(result.level->Sublevels()[0]->Hints()[0]->L10NId().value_or(""), "clue.wife");
    EXPECT_EQ(result.level->Sublevels()[0]->Hints()[1]->L10NId().value_or("").rfind("easy01.", 0), 0u);
}

TEST_F(LevelBuildTest, BadTextsAndBadLevelsAreRefusedAndBuildNothing) {
    Level& good = Build();
    engine::Ref<Level> goodRef = &good;
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // The expected error is a fragment that tells the stages apart: "cannot be read" for text that
    // does not parse into a record, such as a number where the id should be a string, and "cannot
    // be built" for a record that parses but makes no valid level. In the island case family a
    // holds M1 and M2 and family b holds M7 and M8, so nobody joins them.
    const Case cases[] = {
        {"empty text", "", "empty"},
        {"not JSON", "{\"sublevels\": [", "cannot be read"},
        {"a wrong type", R"({"sublevels": [{"id": 3}]})", "cannot be read"},
        {"no sublevel", R"({"sublevels": []})", "cannot be built"},
        {"an island family",
         R"({"sublevels": [{"id": "s", "families": [{"id": "a", "parents": ["M1"], "children": ["M2"]},
                                                    {"id": "b", "parents": ["M7"], "children": ["M8"]}]}]})",
         "cannot be built"},
    };
    for (const auto& c : cases) {
        QuietLog quiet;
        // A new capture for each case, so an error logged by an earlier case cannot satisfy the
        // count below. It still counts while the console is quiet.
        engine::LogCapture log;
        LevelBuildResult result = builder->BuildLevel(std::string_view{c.text});
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.level) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << c.name;
        // Nothing half-built stays behind; the last good level is untouched.
        EXPECT_EQ(GetWorld().FindObjectsOfType<Level>(true).size(), 1u) << c.name;
        EXPECT_TRUE(goodRef) << c.name;
    }
}

TEST_F(LevelBuildTest, ASecondBuilderGivesWayToTheFirst) {
    QuietLog quiet;
    auto& second = Create("Another").AddComponent<LevelBuilder>();
    // The second builder has to be watched through a Ref, since it is expected to be destroyed by
    // the time the frame has run.
    engine::Ref<LevelBuilder> secondRef = &second;
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LevelBuilder::Instance(), builder);
}

TEST_F(LevelBuildTest, ShippedAndLargeLevelsBuild) {
    std::vector<std::pair<std::string, std::string>> texts;
    auto config = engine::Resources::LoadText("Config/game_config.json");
    ASSERT_TRUE(config);
    const auto json = engine::Json::parse(*config);
    // JsonData is a string that itself holds JSON, so it is handed to the builder as text. Records
    // without it, or with an empty one, are passed over.
    for (const auto& record : json["models"]["Levels"])
        if (record.contains("JsonData") && !record["JsonData"].get<std::string>().empty())
            texts.emplace_back(record["id"].get<std::string>(), record["JsonData"].get<std::string>());
    EXPECT_GE(texts.size(), 3u);
    // This level has to stay last in the list: the person count after the loop looks at the last
    // level built, and the second loop stops one short to leave it out.
    texts.emplace_back("200 persons", MakeSampleLevel(200, 8, 4).ToJson());
    for (const auto& [name, text] : texts) {
        LevelBuildResult result = builder->BuildLevel(std::string_view{text});
        ASSERT_TRUE(result.ok) << name << ": " << result.error << (result.problems.empty() ? "" : " - " + result.problems[0]);
        for (const auto& slot : result.level->PersonSlots()) EXPECT_FALSE(slot->ActiveEnabledSublevels().empty()) << name;
    }
    EXPECT_EQ(builder->GetLevel()->Persons().size(), 200u);

    // With the space removal the shipped levels still stand on their rows.
    builder->removeUselessSpaceInLines = true;
    QuietLog quiet;
    // Goes over the shipped levels alone; `i + 1 <` drops the made-up level at the end. Writing
    // the bound as `size() - 1` would wrap around on an empty list, because size_t is unsigned.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        LevelBuildResult result = builder->BuildLevel(std::string_view{texts[i].second});
        ASSERT_TRUE(result.ok) << texts[i].first << ": " << result.error;
        // Many slots share a row, so the set cuts the checks down to one for each distinct height.
        std::set<float> rows;
        for (const auto& slot : result.level->PersonSlots()) rows.insert(slot->GetTransform().GetPosition().y);
        // The remainder is 0 for a height that is a multiple of 4: -8 gives 0 and passes, -6 gives
        // 2 and fails. fabs keeps the sign of the height out of the remainder.
        for (float y : rows) EXPECT_FLOAT_EQ(std::fmod(std::fabs(y), 4.0f), 0) << texts[i].first;
    }
}


TEST_F(LevelBuildTest, GeneratedLevelsBuild) {
    DynamicLevelGenerator generator;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding again for each round makes a level depend on its own seed and not on the rounds
        // before it, so the seed named in a failure message is enough to run that case alone.
        engine::Engine::Current().SeedRandom(seed);
        LevelData record = generator.GenerateLevelData(engine::Engine::Current().GetRandom());
        LevelBuildResult result = builder->BuildLevel(record);
        // On failure the message carries the whole record as text, which can be fed to the builder
        // directly.
        ASSERT_TRUE(result.ok) << "seed " << seed << ": " << result.error
                               << (result.problems.empty() ? "" : " - " + result.problems[0]) << "\n" << record.ToJson(true);
        EXPECT_EQ(result.level->SublevelCount(), static_cast<int>(record.sublevels.size()));
    }
}

}  // namespace

namespace {

// What the run's generator decides of a built level: every card's portrait and name (as the level's start
// draws them) and where every slot stands.
std::string DrawnLooksAndPlaces(Level& level) {
    // Processing the orders draws from the same random source the build used, after the build. The
    // result therefore depends on the seed and also on how many draws came earlier. A level
    // without a factory skips this step.
    if (PersonFactory* factory = level.GetPersonFactory().Get())
        factory->ProcessOrder(engine::Engine::Current().GetRandom(), level.GetPersonFactoryOrders(level.Persons()));
    // The set sorts the lines, so two levels compare equal even if their cards or slots are listed
    // in a different order.
    std::set<std::string> lines;
    for (auto& p : level.Persons())
        if (p) {
            // Else the comparison would pass on cards that drew nothing.
            EXPECT_FALSE(p->PortraitSprite().key.empty()) << p->ID() << " has no portrait";
            // A card without metadata is named by its id, so a name equal to the id means that no
            // name was drawn.
            EXPECT_NE(p->PersonName(), p->ID()) << p->ID() << " has no drawn name";
            lines.insert(p->ID() + " " + p->PortraitSprite().key + " " + p->PersonName());
        }
    for (auto& s : level.PersonSlots())
        if (s) {
            const Vec3 at = s->GetTransform().GetPosition();
            // Three decimals fix the precision of the comparison: an x of 1.23456 is written as
            // 1.235.
            lines.insert(fmt::format("{} at {:.3f} {:.3f}", s->GetSceneObject().GetName(), at.x, at.y));
        }
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

}  // namespace

// One seed, two fresh engines: the same generated level with the same portraits, names and layout.
TEST_F(LevelBuildTest, OneSeedBuildsTheSameLevelTwice) {
    auto build = [&](uint64_t seed) {
        // Restart brings a fresh engine, so the seed and the builder must both be set up again
        // after it. The builder pointer from SetUp belongs to the engine before and must not be
        // used any more.
        Restart();
        GetEngine().SeedRandom(seed);
        builder = &Create("LevelBuilder").AddComponent<LevelBuilder>();
        DynamicLevelGenerator generator;
        const LevelData record = generator.GenerateLevelData(GetEngine().GetRandom());
        LevelBuildResult result = builder->BuildLevel(record);
        EXPECT_TRUE(result.ok) << result.error;
        // A failed build gives an empty string. The ASSERT below catches that, since two failures
        // would otherwise compare as equal.
        return result.ok ? record.ToJson() + DrawnLooksAndPlaces(*result.level) : std::string{};
    };
    const std::string first = build(31);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(build(31), first);
    // Guards the equality above: a description that ignored the seed would pass that check but
    // fail here.
    EXPECT_NE(build(32), first);

    // A fixed level text: only the draws of the build and the start differ between seeds.
    auto looks = [&](uint64_t seed, int cosmeticDraws = 0) {
        Restart();
        GetEngine().SeedRandom(seed);
        // Takes draws from the cosmetic source after seeding and before the build. If that source
        // shared its state with the level's, 57 extra draws would shift everything drawn later,
        // and looks(4, 57) would differ from looks(4).
        for (int i = 0; i < cosmeticDraws; ++i) GetEngine().GetCosmeticRandom().NextUInt();
        builder = &Create("LevelBuilder").AddComponent<LevelBuilder>();
        // Build uses the fixture's builder pointer, which is why the line above assigns it instead
        // of keeping a local.
        return DrawnLooksAndPlaces(Build());
    };
    const std::string fixed = looks(4);
    EXPECT_EQ(looks(4), fixed);
    EXPECT_EQ(looks(4, 57), fixed) << "loading screens and effects that ran first leave the level's draws alone";
    EXPECT_NE(looks(5), fixed) << "portraits and names are drawn";
}
