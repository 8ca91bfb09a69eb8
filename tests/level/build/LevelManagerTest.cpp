/*
 * Checks how LevelManager hands out a level to play: it copies an asset for an attempt, plays a
 * built level that already stands and rebuilds it for a retry. The fixture listens to LevelCreated
 * and stores what was announced in `created`, so a test can compare the announcements with the
 * returned levels. A level has to be set with SetCurrentLevelAsset or SetCurrentBuiltLevel before
 * a create call; without one the call gives nothing and logs an error.
 */
#include <gtest/gtest.h>

#include "engine/Prefab.h"
#include "level/build/LevelBuildFixture.h"
#include "level/manager/LevelManager.h"
#include "level/tray/PersonDrawer.h"

using namespace kinloom;

namespace {

class LevelManagerTest : public buildtest::LevelBuildFixture {
protected:
    void SetUp() override {
        // The base comes first: it seeds the engine and adds the builder, which the retry test
        // relies on.
        LevelBuildFixture::SetUp();
        manager = &Create("LevelManager").AddComponent<LevelManager>();
        // Reads CurrentLevel inside the callback, so the manager must have set it before raising
        // the event; otherwise a null would be stored here.
        manager->LevelCreated.Add(*manager, [this] { created.push_back(manager->CurrentLevel.Get()); });
    }
    LevelManager* manager = nullptr;
    std::vector<BaseLevel*> created;
};

TEST_F(LevelManagerTest, ALevelAssetIsCopiedActiveForEveryAttempt) {
    // Assets may be stored inactive.
    manager->SetCurrentLevelAsset({"Hard07", [](engine::SceneObject& root) {
                                       root.AddComponent<Level>();
                                       root.SetActive(false);
                                   }});
    engine::Ref<BaseLevel> first = manager->CreateLevel();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(created, std::vector<BaseLevel*>{first.Get()});

    engine::Ref<BaseLevel> second = manager->CreateLevel();
    EXPECT_NE(second, first);
    // The earlier attempt is already marked for destruction when the call returns; no Step is
    // needed in between.
    EXPECT_TRUE(first.IsDestroying());
    EXPECT_EQ(created.size(), 2u);
    manager->DestroyCurrentLevel();
    EXPECT_FALSE(manager->CurrentLevel);
    EXPECT_TRUE(second.IsDestroying());
}

TEST_F(LevelManagerTest, ABuiltLevelIsPlayedAsItStandsThenRebuiltForARetry) {
    builder->_levelIndex = "07";
    Level& built = Build();
    // The record is parsed from the same text Build used, so a level rebuilt from it can be
    // compared with the one standing now.
    manager->SetCurrentBuiltLevel(&built, *LevelData::FromJson(buildtest::kThreeGenerations), true);
    // The builder is told the name of some other level; a retry keeps the name of the one it rebuilds.
    builder->_levelIndex = "08";
    engine::Ref<BaseLevel> first = manager->CreateOverideLevel();
    // The first call returns the very object that was built, not a copy.
    EXPECT_EQ(first.Get(), &built);
    EXPECT_EQ(created, std::vector<BaseLevel*>{&built});

    // Play a little: a card leaves the first tray.
    PersonDrawer& tray = *built.Sublevels()[0]->GetPersonDrawer();
    tray.RemovePerson(*tray.DrawerPersons().front());
    ASSERT_EQ(tray.DrawerPersons().size(), 3u);

    // Either road of a retry builds the level again from its record.
    for (bool overide : {true, false}) {
        // Copied before the create call, because that call puts the new level into CurrentLevel.
        engine::Ref<BaseLevel> previous = manager->CurrentLevel;
        engine::Ref<BaseLevel> again = overide ? manager->CreateOverideLevel() : manager->CreateLevel();
        ASSERT_TRUE(again) << overide;
        EXPECT_NE(again, previous);
        EXPECT_FALSE(previous.IsUsable());
        auto& level = dynamic_cast<Level&>(*again);
        // Four cards again, where the played level had three: the retry starts from the record and
        // not from the state of play.
        EXPECT_EQ(level.Sublevels()[0]->GetPersonDrawer()->DrawerPersons().size(), 4u);
        EXPECT_EQ(Card(level, "M2")->PersonName(), "Arlo");
        EXPECT_EQ(level.GetSceneObject().GetName(), "Easy07");
        // The clue id follows the kept "07" just as the object name does.
        EXPECT_EQ(level.Sublevels()[1]->Hints()[0]->L10NId().value_or(""), "easy07.sublevel_1.hint1");
        Step();
        EXPECT_EQ(GetWorld().FindObjectsOfType<Level>(true).size(), 1u);
    }
    // One announcement for the first play and one for each of the two retries.
    EXPECT_EQ(created.size(), 3u);
}

TEST_F(LevelManagerTest, ThePlayModeIsTheProgressManagersWhateverTheDebugMode) {
    // Set to a mode that neither check below expects, so a manager that read it would fail both.
    // With no source connected the answer is Normal.
    manager->_debugProgressionMode = ProgressionMode::Time;
    EXPECT_EQ(manager->GetPlayProgressionMode(), ProgressionMode::Normal);
    manager->progressionModeSource = [] { return ProgressionMode::BlendHard; };
    EXPECT_EQ(manager->GetPlayProgressionMode(), ProgressionMode::BlendHard);
}

TEST_F(LevelManagerTest, NothingToPlayIsReportedAndRaisesNothing) {
    QuietLog quiet;
    engine::LogCapture log;
    EXPECT_FALSE(manager->CreateLevel());
    EXPECT_FALSE(manager->CreateOverideLevel());
    EXPECT_TRUE(created.empty());
    // One report from each of the two create calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No level to play"), 2);
}

}  // namespace
