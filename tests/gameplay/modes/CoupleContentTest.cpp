/*
 * Checks the couple levels as content: that the shipped records load, generate and start, and that
 * faulty ones are refused with a reason. Records are parsed from JSON, validated against the
 * recipes and the person catalogues, and served as LevelAsset objects through the engine's assets
 * once CoupleTemplates::AddLevelAssets has registered them. The tests follow that path from both
 * ends, with the shipped data and with records altered to break a single rule. The last test
 * covers how a level divides its couples into plain, occupation and trait ones.
 */
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/modes/CoupleFixture.h"
#include "gameplay/modes/CoupleTutorialLevel.h"
#include "level/board/Person.h"
#include "level/person/PersonCatalogues.h"

using namespace kinloom;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CoupleContentTest : public coupletest::CoupleFixture {};

// Every shipped level passes the check, loads as a couple scene's asset and plays: a draw of its counts, the
// couples generated from the shipped catalogues and recipes, every couple on a card of its own.
TEST_F(CoupleContentTest, ShippedLevelsLoadAndStartWithTheShippedCatalogues) {
    CoupleContent& content = CoupleContent::Current();
    ASSERT_GE(content.Levels().size(), 4u);
    // Has to come before the loads below, which find the level assets by the key of their record.
    CoupleTemplates::AddLevelAssets(GetEngine().GetAssets());
    engine::SceneObject* generatorObject = engine::Instantiate(
        engine::Prefab{CoupleTemplates::kCoupleGeneratorKey, CoupleTemplates::BuildGenerator},
        static_cast<engine::SceneObject*>(nullptr));
    auto* shippedGenerator = generatorObject->GetComponent<CoupleGenerator>();
    int tutorials = 0;
    // Opened before the loop, so an error logged while any level loads or plays is counted at the
    // end.
    engine::LogCapture log;
    for (const CoupleLevelRecord& record : content.Levels()) {
        SCOPED_TRACE(record.key);
        EXPECT_TRUE(content.Problems(record).empty());
        std::shared_ptr<LevelAsset> asset = GetEngine().GetAssets().Load<LevelAsset>(record.key);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->sceneName, "GameplayCoupleScene");
        EXPECT_FALSE(asset->isLevel);
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            auto* level = engine::Instantiate<CoupleLevel>(asset->prefab);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->SceneName(), "GameplayCoupleScene");
            // Counted at the first seed only, so a tutorial level adds 1 and not 20.
            tutorials += seed == 1 && dynamic_cast<CoupleTutorialLevel*>(level) != nullptr;
            engine::Random random(seed);
            CoupleLevel::CoupleCounts counts = level->DrawCounts(random);
            std::vector<CoupleData> couples =
                shippedGenerator->Generate(random, counts.def, counts.occupation, counts.trait);
            ASSERT_EQ(static_cast<int>(couples.size()), counts.Total());
            level->Initialize(std::move(couples), random);
            // The generator makes only the drawn couples, and Initialize adds the record's fixed
            // ones. Four drawn and one fixed couple, for example, must give 10 persons and 5
            // hints.
            const size_t expected = static_cast<size_t>(counts.Total()) + record.fixedCouples.size();
            EXPECT_EQ(level->ActivePersons().size(), 2 * expected);
            EXPECT_EQ(level->Hints().size(), expected);
            // A brace left in the text would be a placeholder of the clue template that was never
            // filled in.
            for (const auto& hint : level->Hints()) EXPECT_EQ(hint->FormattedText().find('{'), std::string::npos);
            level->DestroyLevel();
        }
        Step();
    }
    EXPECT_EQ(tutorials, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CoupleContentTest, TheCheckNamesWhatALevelIsShortOf) {
    PersonCatalogues& catalogues = PersonCatalogues::Current();
    const CoupleRecipeContent& shipped = CoupleContent::Current().Recipes();
    // Replaces the male names only. The female ones stay as shipped, so the shortage is reported
    // once.
    NameRepo twoNames;
    twoNames._names = {"Al", "Bo"};
    struct Case {
        const char* name;
        void (*change)(CoupleLevelRecord&, CoupleRecipeContent&);
        bool fewNames;
        const char* expected;
    };
    // Each case must raise exactly one problem, so a change that would trip a second rule also
    // adjusts the values which that rule looks at.
    const Case cases[] = {
        {"too few cards", [](CoupleLevelRecord& r, CoupleRecipeContent&) { r.femaleCards = 3; }, false, "female cards"},
        {"twenty persons", [](CoupleLevelRecord& r, CoupleRecipeContent&) {
             // Ten couples make the twenty persons that are refused. The cards rise with them, or
             // the check would complain about cards as well.
             r.couples = {10, 10, 1};
             r.maleCards = r.femaleCards = 10;
         }, false, "20 persons"},
        {"too few names", [](CoupleLevelRecord&, CoupleRecipeContent&) {}, true, "names"},
        {"no plain template", [](CoupleLevelRecord&, CoupleRecipeContent& c) { c.defaults.clear(); }, false,
         "plain recipe has no clue template"},
        {"an empty template", [](CoupleLevelRecord&, CoupleRecipeContent& c) { c.defaults[0]._defValue.clear(); },
         false, "empty clue template"},
        {"too few occupation entries", [](CoupleLevelRecord& r, CoupleRecipeContent& c) {
             // Two occupation couples are asked for while a single entry remains.
             r.occupations = {2, 2, 1};
             c.occupations.resize(1);
         }, false, "occupation entries"},
        {"plain portraits run out", [](CoupleLevelRecord& r, CoupleRecipeContent&) {
             // Nine couples stay below the twenty persons refused above, and nine cards of each
             // kind cover them, which leaves the portraits as the only shortage.
             r.couples = {9, 9, 1};
             r.maleCards = r.femaleCards = 9;
             r.traits = {4, 4, 1};
         }, false, "plain Female portraits"},
        {"an unknown fixed portrait", [](CoupleLevelRecord& r, CoupleRecipeContent&) {
             r.fixedCouples.push_back({"Nobody", "Al", "Woman_Light", "Bo", true, coupletest::Template("x")});
             // The fixed couple needs cards too, hence one more of each kind.
             r.maleCards = r.femaleCards = 5;
         }, false, "not in the catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Record and recipes are fresh copies for every case, so no change reaches the next one or
        // the shipped content.
        CoupleLevelRecord record = Record(4);
        CoupleRecipeContent recipes = shipped;
        c.change(record, recipes);
        std::vector<std::string> problems =
            CoupleContent::Validate(record, recipes, *catalogues.TaggedPortraits(),
                                    c.fewNames ? twoNames : *catalogues.Names(Gender::Male), *catalogues.Names(Gender::Female));
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0] + (problems.size() > 1 ? " / " + problems[1] : ""));
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
    // The unchanged record has no problems, which shows that each problem above came from its
    // case's change.
    EXPECT_TRUE(CoupleContent::Validate(Record(4), shipped, *catalogues.TaggedPortraits(),
                                        *catalogues.Names(Gender::Male), *catalogues.Names(Gender::Female)).empty());
}

TEST_F(CoupleContentTest, RecordsOfTheWrongShapeReadAsRefusedNeverAsACrash) {
    engine::LogCapture log;
    // The number 3 and the record whose key is a number are dropped. "Odd" is kept with its
    // unreadable fields left out: "four" becomes 0 cards, and of the three fixed positions only
    // [1, 2] has the right shape. The check then refuses what is left.
    std::vector<CoupleLevelRecord> levels = CoupleContent::ParseLevels(
        R"({"levels": [3, {"key": 5}, {"key": "Odd", "maleCards": "four", "couples": [1, 2],
            "fixedCouples": [7, {"husband": 1}], "fixedPositions": [[1], "x", [1, 2]]}]})");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].maleCards, 0);
    EXPECT_EQ(levels[0].fixedPositions.size(), 1u);
    EXPECT_FALSE(CoupleContent::Current().Problems(levels[0]).empty());
    for (const char* text : {"[]", "not json", R"({"levels": {"key": "A"}})"})
        EXPECT_TRUE(CoupleContent::ParseLevels(text).empty()) << text;
    // A "default" that is not a list, an occupation that does not exist and entries that are not
    // objects all leave their lists empty.
    CoupleRecipeContent recipes =
        CoupleContent::ParseRecipes(R"({"default": "x", "occupation": [{"occupation": "Wizard"}, 4], "trait": [[]]})");
    EXPECT_TRUE(recipes.defaults.empty());
    EXPECT_TRUE(recipes.occupations.empty());
    EXPECT_TRUE(recipes.traits.empty());
}

TEST_F(CoupleContentTest, ARefusedLevelLoadsAsNothingWithItsReasons) {
    CoupleTemplates::AddLevelAssets(GetEngine().GetAssets());
    // The shipped records, one of them made short of cards.
    CoupleContent& content = CoupleContent::Current();
    auto& records = const_cast<std::vector<CoupleLevelRecord>&>(content.Levels());
    // The record is changed in place after the assets were registered, and the load still refuses
    // it: the check sees the record as it is at load time.
    records[1].maleCards = 1;
    engine::LogCapture log;
    // The refusal is expected, so it is kept off the console; the capture still receives it.
    engine::Log::SetConsoleEnabled(false);
    EXPECT_EQ(GetEngine().GetAssets().Load<LevelAsset>(records[1].key), nullptr);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("Couple level " + records[1].key + " refused: 1 male and"));
}

// Occupation couples are served first, traits get what remains, and the rest are plain. Of 3
// couples with 2 occupations and 2 traits asked for, 2 go to occupations, 1 to traits and none are
// plain; of 2 couples with 3 occupations asked for, both go to occupations.
TEST_F(CoupleContentTest, DrawnCountsNeverLeaveANegativePlainCount) {
    struct Case {
        int couples, occupations, traits;
        int def, occupation, trait;
    };
    for (const Case& c : {Case{4, 1, 1, 2, 1, 1}, Case{3, 2, 2, 0, 2, 1}, Case{2, 3, 1, 0, 2, 0}, Case{0, 1, 1, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.couples << " " << c.occupations << " " << c.traits);
        CoupleLevelRecord record = Record(4);
        // Equal lower and upper ends leave a single possible value, so the expected counts do not
        // depend on the seed.
        record.couples = {c.couples, c.couples, 1};
        record.occupations = {c.occupations, c.occupations, 1};
        record.traits = {c.traits, c.traits, 1};
        engine::Random random(1);
        CoupleLevel::CoupleCounts counts = MakeLevel(record).DrawCounts(random);
        EXPECT_EQ(counts.def, c.def);
        EXPECT_EQ(counts.occupation, c.occupation);
        EXPECT_EQ(counts.trait, c.trait);
    }
}

}  // namespace
