/*
 * Checks the stories that ship with the game, from their catalogue entries to a whole level played
 * to a win. One fixture gathers the catalogue's stories and builds a story's board from its level
 * asset under a chosen random seed; the tests then compare lists, solve stages, place cards or
 * play. A second fixture extends it to render a story to a PNG and collect the texts shown, so
 * that their glyphs can be checked. Boards are initialised through an arranger made on first use,
 * and the loops over boards destroy one before they build the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/AppRegistration.h"
#include "app/GameAtlases.h"
#include "app/LocalReposService.h"
#include "app/StoryService.h"
#include "engine/SceneManager.h"
#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/text/TextLayout.h"
#include "features/stories_skins_shop/StoryCatalogue.h"
#include "features/stories_skins_shop/StoryLevelAssets.h"
#include "features/stories_skins_shop/StoryPlayLevel.h"
#include "foundation/localisation/TranslationTable.h"
#include "game/GameManagerSettings.h"
#include "game/GameStoryManager.h"
#include "game/progress/LevelAsset.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/build/RelationLine.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/model/Sublevel.h"
#include "level/relations/StageSolver.h"
#include "level/tray/PersonDrawer.h"
#include "support/GameEngineFixture.h"
#include "support/PngImage.h"

using namespace kinloom;

namespace {

// BuildStory only builds the board. A test that needs the starting cards placed or an active stage
// must call Initialize(Arranger()) on the result itself.
class ShippedStories : public testsupport::GameEngineFixture {
protected:
    // Returns a new vector, classic stories first and graph stories after them, so a caller can
    // loop over the result even when the catalogue passed in was a temporary.
    static std::vector<StoryLevel> All(const StoryCatalogue& c) {
        std::vector<StoryLevel> all = c.classic;
        all.insert(all.end(), c.graph.begin(), c.graph.end());
        return all;
    }
    // A text that can't be loaded or parsed becomes an empty object, so the caller's check for a
    // level key fails with that key's name instead of stopping here.
    static engine::Json Descriptions() {
        auto text = engine::Resources::LoadText(StoryLevelAssets::kLevelsPath);
        return text ? engine::json::Parse(*text).value_or(engine::Json::object()) : engine::Json::object();
    }
    // The story's level as its asset builds it, seeded.
    StoryPlayLevel* BuildStory(const std::string& key, uint64_t seed = 1) {
        // Seeding comes before the load and the build, so that whatever is drawn from the engine's
        // random from here on repeats for the same key and seed.
        GetEngine().SeedRandom(seed);
        auto asset = GetEngine().GetAssets().Load<LevelAsset>(key);
        // Callers get null for a missing asset as well as for a board without a StoryPlayLevel,
        // and have to check before they use the pointer.
        if (!asset) return nullptr;
        engine::SceneObject& root = Create("Board-" + key);
        asset->prefab.build(root);
        return root.GetComponentInChildren<StoryPlayLevel>();
    }
    // Makes the arranger on the first call and hands out the same one for the rest of the test, so
    // all boards of a test are laid out with the same settings.
    BottomLevelArranger& Arranger() {
        if (!arranger) {
            arranger = &Create("LevelArranger").AddComponent<BottomLevelArranger>();
            arranger->_maxOrthoSize = 16;
            arranger->_sublevelRectGapUIPx = {0, 0, 0, 190};
            arranger->_sublevelRectGapUIPct = {0, 0, 0.22f, 0.04f};
        }
        return *arranger;
    }
    // Null until Arranger() first runs. It doesn't own the component, which belongs to the scene
    // object created for it.
    BottomLevelArranger* arranger = nullptr;
};

TEST_F(ShippedStories, BothGenerationsListTheSameStoriesInTheSameOrder) {
    engine::LogCapture log;
    const StoryCatalogue shipped = StoryCatalogue::Shipped();
    GameStoryManager old;
    old.LoadSettings(GameManagerSettings::Shipped());
    // The capture starts before either generation loads, so an error from one or the other counts
    // here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every entry has an id and a level";
    // The lower bounds keep the comparison from passing on two empty lists.
    ASSERT_GE(shipped.classic.size(), 6u);
    ASSERT_GE(shipped.graph.size(), 3u);
    for (StoryMode mode : {StoryMode::Classic, StoryMode::Graph}) {
        const auto& mine = mode == StoryMode::Classic ? shipped.classic : shipped.graph;
        const auto& theirs = old.GetLevels(mode);
        // This has to stop the test on a mismatch, since the loop indexes both lists by the first
        // one's size.
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i]._storyId, theirs[i]._storyId);
            EXPECT_EQ(mine[i]._storyMode, mode);
        }
    }
    for (const StoryLevel& s : All(shipped)) {
        EXPECT_GT(s.GetStarHardCurrencyReward(3), 0) << s._storyId << " pays coins";
        if (s._storyMode == StoryMode::Graph) {
            // A maximum of 0 would let a graph story begin with no cards placed.
            EXPECT_GT(s._graphSlottedPersonRange.MaxValue(), 0) << s._storyId;
        }
    }
}

// The newer generation's stories are those the boot scene sets on its catalogues.
TEST_F(ShippedStories, TheBootScenesStoriesAreTheOldGenerationsStories) {
    ASSERT_NE(engine::SceneManager::Current().LoadScene(app::kBootScene), nullptr);
    // One step lets the loaded scene's objects run before the catalogue component is looked up.
    Step();
    auto* repos = GetWorld().FindFirstObjectOfType<LocalReposService>();
    ASSERT_NE(repos, nullptr);
    StoryService service(*repos);
    GameStoryManager old;
    old.LoadSettings(GameManagerSettings::Shipped());
    for (StoryMode mode : {StoryMode::Classic, StoryMode::Graph}) {
        std::vector<std::string> newer, older;
        for (const StoryLevel& s : service.GetLevels(mode)) newer.push_back(s._storyId);
        for (const StoryLevel& s : old.GetLevels(mode)) older.push_back(s._storyId);
        // Two empty lists would compare equal, so this is checked apart from the order.
        EXPECT_FALSE(newer.empty());
        EXPECT_EQ(newer, older);
    }
}

TEST_F(ShippedStories, ABadEntryIsLoggedAndLeftOut) {
    engine::LogCapture log;
    // The first entry has no storyId and the second names a level that doesn't exist; the third is
    // complete. That makes two errors logged and one story kept, and shows that bad entries don't
    // stop the reading of later ones.
    const auto stories = engine::Json::parse(R"({"classic": [{"storyNumber": 1, "levelKey": "story_1"},
        {"storyId": "lost", "levelKey": "no_such_level"}, {"storyId": "story_1", "levelKey": "story_1"}]})");
    const StoryCatalogue c = StoryCatalogue::FromJson(stories, GetEngine().GetAssets());
    ASSERT_EQ(c.classic.size(), 1u);
    EXPECT_EQ(c.classic[0]._storyId, "story_1");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(ShippedStories, EveryStageOfEveryStoryIsFair) {
    const engine::Json descriptions = Descriptions();
    for (const StoryLevel& s : All(StoryCatalogue::Shipped())) {
        // The key must be confirmed first: the descriptions are const, and operator[] on a const
        // JSON object may not be used with a key that isn't there.
        ASSERT_TRUE(descriptions.contains(s._levelKey)) << s._levelKey;
        auto record = LevelData::FromJson(StoryLevelAssets::LevelText(descriptions[s._levelKey]));
        ASSERT_TRUE(record) << s._levelKey;
        const LevelRelations relations(*record);
        // The solver is given 20 times kDefaultWork, so that a large stage isn't judged unfair
        // merely because the search ran out of work.
        StageSolver solver(relations, 20 * StageSolver::kDefaultWork);
        EXPECT_TRUE(solver.EveryAnswerLeadsOn(relations.RecordPlacement(0))) << s._levelKey;
    }
}

TEST_F(ShippedStories, EveryStoryBuildsWithItsModeRewardsAndLines) {
    for (const StoryLevel& s : All(StoryCatalogue::Shipped())) {
        StoryPlayLevel* level = BuildStory(s._levelKey);
        ASSERT_NE(level, nullptr) << s._levelKey;
        EXPECT_EQ(level->_storyMode, s._storyMode);
        EXPECT_EQ(level->Rewards(), s._rewards);
        EXPECT_NE(level->DropRule(), nullptr);
        // True only when each line is a RelationLine. It is also true for an empty list, which is
        // why the next check insists that there are lines: a graph level without lines would pass
        // the mode check otherwise.
        const bool relationLines = std::all_of(level->Lines().begin(), level->Lines().end(),
                                               [](const auto& l) { return dynamic_cast<RelationLine*>(l.Get()) != nullptr; });
        EXPECT_FALSE(level->Lines().empty()) << s._levelKey;
        EXPECT_EQ(relationLines, s._storyMode == StoryMode::Graph) << s._levelKey;
        // Destroying the level's parent takes the board with it, so the next story is built
        // without this one still in the world.
        engine::DestroyImmediate(*level->GetSceneObject().GetParent());
    }
}

TEST_F(ShippedStories, TitlesHaveTranslationsAndIconsHaveSprites) {
    TranslationTable table;
    // The second half of the language map is searched by the English text, because a story carries
    // its title as text and not as a translation key.
    const auto& byValue = table.GetOrCreateLangMap(Language::English).second;
    auto atlas = GetEngine().GetAssets().Load<SpriteAtlas>(GameAtlases::Story);
    ASSERT_TRUE(atlas);
    for (const StoryLevel& s : All(StoryCatalogue::Shipped())) {
        EXPECT_TRUE(byValue.contains(s._title)) << s._storyId << ": \"" << s._title << "\" has no translation row";
        // A lookup that hands back the English title counts as a missing Japanese translation.
        EXPECT_NE(table.GetByValue(Language::Japanese, s._title), s._title) << s._storyId;
        EXPECT_TRUE(atlas->GetSprite(s._iconSprite)) << s._storyId << ": icon " << s._iconSprite;
    }
}

TEST_F(ShippedStories, AGraphStoryDrawsHowManyCardsItPlacesBeforePlay) {
    auto& level = Create("Level").AddComponent<StoryPlayLevel>();
    // From 2 to 6 in steps of 2 the possible counts are 2, 4 and 6. An even draw gives each about
    // 100 of the 300, so the bound of 60 leaves wide room for chance.
    level._graphSlottedPersonRange = {2, 6, 2};
    engine::Random random(42);
    std::map<int, int> drawn;
    for (int i = 0; i < 300; ++i) ++drawn[level.StartingPersonCount(random)];
    // The size must be checked before the loop below, since reading drawn[count] adds a missing
    // key to the map.
    EXPECT_EQ(drawn.size(), 3u);
    for (int count : {2, 4, 6}) EXPECT_GT(drawn[count], 60) << count;
    level._graphSlottedPersonRange = {2, 6, 0};
    EXPECT_EQ(level.StartingPersonCount(random), 2) << "a step of 0 gives the minimum";
}

// Before play a graph story's drawn cards of its first stage stand on slots that take them (a sibling's where
// the clues allow either); a classic story starts with none placed.
TEST_F(ShippedStories, AGraphStoryStartsWithItsCardsOnTheirSlots) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        StoryPlayLevel* level = BuildStory("story_graph_3", seed);
        ASSERT_NE(level, nullptr);
        // With minimum and maximum both 2, each seed draws two cards; the seed can change which
        // cards and slots are used but not how many.
        level->_graphSlottedPersonRange = {2, 2, 1};
        level->Initialize(Arranger());
        const Level::PersonList placed = level->GetSlottedPersons();
        EXPECT_EQ(placed.size(), 2u);
        std::set<PersonSlot*> slots;
        for (const auto& person : placed) {
            PersonSlot* slot = person->Slot().Get();
            ASSERT_NE(slot, nullptr);
            // The insert fails if an earlier card already stands on this slot, so two cards can't
            // share one.
            EXPECT_TRUE(slots.insert(slot).second);
            EXPECT_EQ(slot->ActiveSublevel(), level->Sublevels().front());
            // The link is checked from both ends: the card names its slot, and the level finds the
            // same card on that slot.
            EXPECT_EQ(level->GetPersonOnSlot(*slot), person);
            EXPECT_EQ(person->GetTransform().GetPosition(), slot->GetTransform().GetPosition());
        }
        engine::DestroyImmediate(*level->GetSceneObject().GetParent());
    }
    StoryPlayLevel* classic = BuildStory("story_3");
    ASSERT_NE(classic, nullptr);
    // The classic level gets the same range as the graph ones, so the empty result below comes
    // from its mode and not from a range that asks for nothing.
    classic->_graphSlottedPersonRange = {2, 2, 1};
    classic->Initialize(Arranger());
    EXPECT_TRUE(classic->GetSlottedPersons().empty());
}

// However the cards are drawn, a shipped graph story places at least its range's minimum before play, and
// never more than was drawn (the most may not all fit: a card whose placing would leave a clue without an open
// answer stays in the tray).
TEST_F(ShippedStories, EveryGraphStoryPlacesAtLeastItsRangesMinimum) {
    for (const StoryLevel& s : StoryCatalogue::Shipped().graph) {
        const RandomRangeInt& range = s._graphSlottedPersonRange;
        // With a minimum of 0 the lower bound tested below would hold even if nothing were placed.
        EXPECT_GE(range.MinValue(), 1) << s._levelKey;
        for (uint64_t seed = 1; seed <= 8; ++seed)
            for (int drawn : {range.MinValue(), range.MaxValue()}) {
                StoryPlayLevel* level = BuildStory(s._levelKey, seed);
                ASSERT_NE(level, nullptr) << s._levelKey;
                // Placement is called directly, without Initialize, so the test sets the drawn
                // count itself and reaches both ends of the range with each seed. For a range of 2
                // to 4 it asks for 2 and then 4: the first must place exactly 2, the second may
                // place 2, 3 or 4.
                const int placed = static_cast<int>(level->AddPersonToFirstSublevelSlots(drawn).size());
                EXPECT_GE(placed, range.MinValue()) << s._levelKey << " seed " << seed << " drawn " << drawn;
                EXPECT_LE(placed, drawn) << s._levelKey << " seed " << seed;
                engine::DestroyImmediate(*level->GetSceneObject().GetParent());
            }
    }
}

// As a player plays a story: its cards placed before play (graph stories, with their shipped ranges and
// several draws), then every card dropped on the first free slot that takes it. No drop is refused, every clue
// holds at the end of its stage and the story is won.
TEST_F(ShippedStories, EveryStoryIsWonByRightDropsAfterItsCardsArePlaced) {
    for (const StoryLevel& s : All(StoryCatalogue::Shipped()))
        for (uint64_t seed = 1; seed <= (s._storyMode == StoryMode::Graph ? 6u : 1u); ++seed) {
            StoryPlayLevel* level = BuildStory(s._levelKey, seed);
            ASSERT_NE(level, nullptr) << s._levelKey;
            level->Initialize(Arranger());
            int wins = 0, losses = 0;
            // Counting both outcomes shows a level that reports its end twice as well as one that
            // ends in a loss.
            level->CompletedCallback.Add(*level, [&](BaseLevel&, bool win) { (win ? wins : losses)++; });
            for (int stage = 0; stage < level->SublevelCount() && !level->IsCompleted; ++stage) {
                // Stage and tray are read again on each pass, because ProceedLevel at the end of
                // the pass changes which stage is active.
                Sublevel& sublevel = *level->ActiveSublevel();
                PersonDrawer& tray = *sublevel.GetPersonDrawer();
                while (!tray.IsCompleted()) {
                    // The front card is played each time. The loop only moves on because
                    // RemovePerson takes that card out of the tray further down.
                    Person& card = *tray.DrawerPersons().front();
                    PersonSlot* slot = nullptr;
                    // The first fitting slot is kept: once slot is set, the !slot test skips the
                    // remaining ones.
                    for (const auto& free : level->PersonSlots())
                        if (!slot && free && free->IsPuttable() && free->IsPersonPossible(card)) slot = free.Get();
                    ASSERT_NE(slot, nullptr) << s._levelKey << " seed " << seed << ": no slot takes " << card.ID();
                    // The slot is closed before the drop is reported, so the search for the next
                    // card passes over it. The card is then linked to the slot and leaves the
                    // tray, and only after that does the level handle the put.
                    slot->SetIsPuttable(false);
                    card.SetSlot(slot);
                    tray.RemovePerson(card);
                    level->HandlePersonPut(card, true);
                    // Hints are completed after each drop, so their state is up to date when the
                    // tray runs empty and they are checked.
                    level->CompleteSublevelHints();
                }
                for (const auto& hint : sublevel.Hints()) EXPECT_TRUE(hint->IsAchieved()) << s._levelKey << " stage " << stage + 1;
                // Called once the tray is empty and the clues are checked. After the last stage
                // the level is expected to have reported its win, which the counts below confirm.
                level->ProceedLevel();
            }
            EXPECT_EQ(wins, 1) << s._levelKey << " seed " << seed;
            EXPECT_EQ(losses, 0) << s._levelKey << " seed " << seed;
            engine::DestroyImmediate(*level->GetSceneObject().GetParent());
        }
}

class StoryPictures : public ShippedStories {
protected:
    // The first stage of the story framed on the reference screen with its clues above; the PNG's path.
    std::string Picture(const std::string& key, std::vector<std::string>& texts) {
        // The offscreen backend is set before the camera and the board exist. Its size of 720 by
        // 1280 gives the width to height ratio of 0.5625 used for the clue texts below.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        engine::SceneObject& camObject = Create("Main Camera");
        camObject.SetTag("MainCamera");
        auto& camera = camObject.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(engine::Color::FromBytes(253, 241, 220));
        Create("LevelBuilder").AddComponent<LevelBuilder>();
        StoryPlayLevel* level = BuildStory(key, 3);
        // An ASSERT can't be used in a function that returns a string, so failure is reported as
        // an empty path for the test to assert on.
        if (!level) return {};
        level->Initialize(Arranger());
        Sublevel& stage = *level->ActiveSublevel();
        const LevelCamSetting view = Arranger().GetLevelCamSetting(*level, stage);
        camObject.GetTransform().SetPosition({view.Position.x, view.Position.y, -10});
        camera.SetOrthographicSize(view.OrthoSize);
        // A duration of 0 together with Complete() puts the items in their final state at once, so
        // the picture doesn't depend on how far an animation has come.
        level->AnimateEnableOrDisableSublevelItems(stage, 0).Complete();
        Arranger().ArrangePersonDrawer(*stage.GetPersonDrawer(), view);
        stage.GetPersonDrawer()->AnimateShow(0).Complete();
        // Starts 0.45 units under the view's top edge. With the view centred at y 0 and an
        // orthographic size of 8, the first clue is at 7.55 and the next at 7.05.
        float y = view.Position.y + view.OrthoSize - 0.45f;
        for (const auto& hint : stage.Hints()) {
            auto& text = Create("Clue").AddComponent<engine::WorldText>();
            text.GetTransform().SetPosition({view.Position.x, y, 0});
            // The visible width is twice the orthographic size times the aspect ratio, less 0.6
            // units of margin. For a size of 8 that is 16 * 0.5625 - 0.6 = 8.4 units.
            text.SetSize({2 * view.OrthoSize * 0.5625f - 0.6f, 0.5f});
            text.Style().size = 30;
            text.Style().color = engine::Color{0.15f, 0.15f, 0.2f, 1};
            text.Style().align = engine::TextAlign::Center;
            text.SetText(hint->FormattedText());
            texts.push_back(hint->FormattedText());
            y -= 0.5f;
        }
        // Names and line labels are collected with the clues, so the glyph check covers them too.
        for (const auto& person : level->Persons()) texts.push_back(person->PersonName());
        for (const auto& line : level->Lines())
            if (auto* relation = dynamic_cast<RelationLine*>(line.Get())) texts.push_back(relation->LabelValue());
        Step(5);
        const std::string file = (std::filesystem::path(::testing::TempDir()) / ("kinloom_" + key + ".png")).string();
        // The path is returned only if the screenshot was saved; otherwise the result is empty, as
        // for a level that could not be built.
        return GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file) ? file : std::string{};
    }
    // A failed ASSERT in here leaves this helper only, so the calling tests check the path
    // themselves before they get this far.
    void ExpectDrawn(const std::string& file, const std::vector<std::string>& texts) {
        const auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty());
        // A blank or nearly flat picture has few colours, so the count shows that something was
        // really drawn.
        EXPECT_GT(png.ColourCount(3), 200u);
        for (const std::string& t : texts) EXPECT_TRUE(engine::MissingGlyphs(engine::FontSet::Current(), t).empty()) << t;
    }
};

TEST_F(StoryPictures, AClassicStoryOffScreen) {
    std::vector<std::string> texts;
    const std::string file = Picture("story_2", texts);
    ASSERT_FALSE(file.empty());
    ExpectDrawn(file, texts);
}

TEST_F(StoryPictures, AGraphStoryWithItsLabelledLinesOffScreen) {
    std::vector<std::string> texts;
    const std::string file = Picture("story_graph_1", texts);
    ASSERT_FALSE(file.empty());
    // The labels come from the relation lines themselves, so finding them shows that the level
    // built its lines with these relations.
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "parent") != texts.end());
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "spouse") != texts.end());
    ExpectDrawn(file, texts);
}

}  // namespace
