#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Json.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/Countdowner.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayTimeManager.h"
#include "support/FileText.h"

namespace gameplaytest {

// The timed loop in the gameplay scene: a fixture level as the current main level of a timed progression.
class TimeModeLoopTest : public GameplaySceneTest {
protected:
    // The shipped configuration with its time-generation record changed by `change`, as the data folder's own.
    void WriteTimeConfig(const std::function<void(engine::Json& timeGen)>& change) {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        change(doc["models"]["TimeGenConfig"][0]);
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    void RegisterMenu() {
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
    }
    // The fixture level as the current level of `mode`, a node of `type` lasting `seconds`.
    void UseTimedLevel(const char* text, kinloom::ProgressionMode mode, kinloom::ProgressNodeType type, int seconds) {
        Root().ProgressManager()->SetLevelNumber(kFixtureLevel, false);
        kinloom::ProgressLevelHandler table;
        table._challengeStartLevelNumber = table._storyStartLevelNumber = table._skinStartLevelNumber = 1'000'000;
        table._ftueLevelsData.push_back(kinloom::ProgressLevelData(type, AssetOf(text), 0, seconds, false, 0, 0, 1));
        Root().ProgressManager()->SetTable(mode, table);
        Root().ProgressManager()->SetProgressionMode(mode);
    }
    // Loads the scene and steps until the time group's loop has its level (and, unless `untilPlay` is false,
    // until the entrance handed input to the player).
    kinloom::GameplayTimeManager& OpenTimed(bool untilPlay = true) {
        RegisterMenu();
        engine::SceneManager::Current().LoadScene(kinloom::GameplayScene::kSceneName);
        // The scene's generated-time group holds the lives-and-time loop; this one plays that mode in a scene
        // whose generated-time group is the time group.
        if (Root().ProgressManager()->ProgressionMode() == kinloom::ProgressionMode::GeneratedTime) {
            EXPECT_TRUE(StepUntil([&] { return Find<kinloom::GameplayBooter>() != nullptr; }));
            auto* booter = Find<kinloom::GameplayBooter>();
            booter->_generateTimeGOs = booter->_timeGOs;
        }
        EXPECT_TRUE(StepUntil([&] {
            auto* m = TimeLoop();
            return m && m->CurrentLevel() && (!untilPlay || Find<kinloom::PersonDragger>()->IsEnabled());
        }, 60 * 20));
        kinloom::GameplayTimeManager* loop = TimeLoop();
        timed = loop;
        manager = timed;
        camera = engine::Camera::Main();
        return *loop;
    }
    // Only the loop of the switched-on group is active.
    kinloom::GameplayTimeManager* TimeLoop() {
        for (auto* m : GetEngine().GetWorld().FindObjectsOfType<kinloom::GameplayTimeManager>(false))
            if (m->GetSceneObject().IsActiveInHierarchy()) return m;
        return nullptr;
    }
    kinloom::Countdowner& Clock() { return *timed->_countdowner; }
    kinloom::ChallengeIntroPopup& Intro() { return *timed->_introPopup; }
    kinloom::BaseReviveView& Revive() { return *timed->_reviveView; }
    bool DangerOn() { return timed->_timeDangerView->IsTweening(); }
    static void Tap(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        button->Press();
    }
    // The time runs out and the revive offer comes up.
    void LoseToTheClock() {
        Clock().SetTimeLeft(0.1f);
        ASSERT_TRUE(StepUntil([&] { return Revive().TakesInput() && Revive().GroupAlpha() > 0.99f; }, 60 * 10));
    }

    // The clock's loop of the group that plays.
    kinloom::TimedGameplayManager* timed = nullptr;
};

}  // namespace gameplaytest
