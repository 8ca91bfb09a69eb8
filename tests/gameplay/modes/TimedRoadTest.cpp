#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "game/GameManager.h"
#include "game/ProgressionMode.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/Countdowner.h"
#include "gameplay/UnlockPopup.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayTimeManager.h"
#include "level/model/Level.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// The loop of the switched-on group when it is the timed one.
GameplayTimeManager* TimedLoop(menutest::OldRoadRun& run) {
    for (auto* m : run.GetEngine().GetWorld().FindObjectsOfType<GameplayTimeManager>(false))
        if (m->GetSceneObject().IsActiveInHierarchy()) return m;
    return nullptr;
}

bool MenuReady(menutest::OldRoadRun& run) {
    auto* menu = Find<MainMenuManager>(run);
    GameManager* gm = GameManager::Current();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}

class TimedRoadTest : public ::testing::Test {
protected:
    // The old generation in the progression `mode`; a player already at `level` when it is above 1 (a new one
    // otherwise).
    std::filesystem::path Setup(const std::string& name, ProgressionMode mode, int level) {
        const auto config = dir / (name + ".json");
        menutest::WriteOldGenerationConfig(config);
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(config));
        doc["models"]["ExperimentConfigs"][0]["ProgressionType"] = static_cast<int>(mode);
        testsupport::WriteFile(config, doc.dump());
        if (level > 1) {
            std::filesystem::create_directories(dir / name);
            testsupport::WriteFile(dir / name / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", level}}.dump());
        }
        return config;
    }
    // Into the level by the home tab's Play (a first level may come straight from the boot); the intro card's
    // start in the blend modes.
    static void Enter(menutest::OldRoadRun& run, int level, bool intro) {
        // A first level may open straight from the boot.
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run) || run.PlayableLevel() || (TimedLoop(run) && TimedLoop(run)->CurrentLevel()); }, 60 * 30))
            << run.ActiveScene();
        if (MenuReady(run)) {
            ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
            run.Tap(run.ScreenOf(Find<HomePlayButton>(run)->_button));
        }
        if (intro) {
            ASSERT_TRUE(run.StepUntil([&] { return TimedLoop(run) && TimedLoop(run)->_introPopup->IsShown(); }, 60 * 30))
                << "the intro card, scene " << run.ActiveScene();
            run.Step(30);
            run.Tap(run.ScreenOf(TimedLoop(run)->_introPopup->_button));
        }
        ASSERT_TRUE(run.StepUntilPlayable()) << run.ActiveScene();
        ASSERT_NE(TimedLoop(run), nullptr) << "the time group plays it";
        if (level > 0) {
            EXPECT_EQ(GameManager::Current()->ProgressManager()->LevelNumber(), level);
        }
    }
    testsupport::TempDir dir;
};

// A new player of a timed progression wins the current level by drags and, in a second run, loses it to the
// clock.
TEST_F(TimedRoadTest, TimedLevelsAreWonByDragsAndLostToTheClock) {
    struct Case {
        const char* name;
        ProgressionMode mode;
        int level;  // 0: where a new player starts
        bool intro;
    };
    const Case cases[] = {{"time", ProgressionMode::Time, 0, false}, {"blend_hard", ProgressionMode::BlendHard, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const auto config = Setup(std::string(c.name) + "_win", c.mode, c.level);
            menutest::OldRoadRun run(dir / (std::string(c.name) + "_win"), config, "720x1280", kSeed);
            Enter(run, c.level, c.intro);
            const int played = GameManager::Current()->ProgressManager()->LevelNumber();
            EXPECT_TRUE(run.Play(run.NextMove(false)));
            EXPECT_TRUE(TimedLoop(run)->IsCountdownStarted());
            auto* win = Find<WinResultView>(run);
            for (int moves = 0; moves < 100 && !win->IsButtonShown(win->_actionButton); ++moves)
                if (!run.Play(run.NextMove(true), 60)) run.Step(30);
            // A won level may offer a challenge, a skin or a story before the win's buttons: the offer is closed.
            GameManager* gm = GameManager::Current();
            for (int frame = 0; frame < 60 * 20 && !win->IsButtonShown(win->_actionButton); ++frame) {
                for (ActionPopup* offer : std::initializer_list<ActionPopup*>{gm->UnlockPopup(), gm->SkinOfferPopup(), gm->StoryOfferPopup()})
                    if (offer && menutest::OldRoadRun::IsShown(offer->_closeButton)) run.Tap(run.ScreenOf(offer->_closeButton));
                run.Step();
            }
            ASSERT_TRUE(win->IsButtonShown(win->_actionButton)) << "won";
            run.Tap(run.ScreenOf(win->_actionButton));
            ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 20));
            EXPECT_EQ(GameManager::Current()->ProgressManager()->LevelNumber(), played + 1);
            // The home tab's Play opens the next one in the time group too.
            if (!c.intro) Enter(run, played + 1, false);
            run.Quit();
        }
        {
            const auto config = Setup(std::string(c.name) + "_lose", c.mode, c.level);
            menutest::OldRoadRun run(dir / (std::string(c.name) + "_lose"), config, "720x1280", kSeed);
            Enter(run, c.level, c.intro);
            ASSERT_TRUE(run.Play(run.NextMove(true)));
            GameplayTimeManager* loop = TimedLoop(run);
            // The rest of the clock at once, then it runs out by itself.
            loop->_countdowner->SetTimeLeft(3);
            auto* revive = loop->_reviveView.Get();
            ASSERT_TRUE(run.StepUntil([&] { return revive->TakesInput() && revive->GroupAlpha() > 0.99f; }, 60 * 10)) << "lost to the clock";
            EXPECT_TRUE(run.PlayableLevel() == nullptr || run.PlayableLevel()->IsCompleted);
            run.Quit();
        }
    }
}

}  // namespace
