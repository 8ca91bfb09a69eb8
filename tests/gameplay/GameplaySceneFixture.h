#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/AnalyticManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "game/GameManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayScene.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/PlayLevel.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "support/CoreLevelPlay.h"
#include "support/TwoStageLevel.h"

namespace gameplaytest {

inline const char* kTwoSublevels = testsupport::kTwoStages;

inline const char* kOneSublevel = R"({
  "personData": [],
  "sublevels": [
    {"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
               {"id": "M2", "clue": "{M2} is {F1}'s son", "complete": "[ M2, F1 ]"}]}]})";

// A level asset that builds `text` with the scene's builder, as the shipped level assets do.
inline std::shared_ptr<kinloom::LevelAsset> AssetOf(std::string text) {
    auto asset = std::make_shared<kinloom::LevelAsset>();
    asset->prefab.key = "fixture_level";
    asset->prefab.build = [text](engine::SceneObject& root) {
        auto result = kinloom::LevelBuilder::Instance()->BuildLevel(std::string_view{text});
        ASSERT_TRUE(result.ok) << result.error;
        result.level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
    };
    return asset;
}

// The game core started on the shipped configuration, then the gameplay scene loaded for the current level.
class GameplaySceneTest : public testsupport::CoreLevelPlay {
protected:
    static constexpr int kFixtureLevel = 500;
    kinloom::GameManager& StartCore() { return StartRecorded(); }
    // The current main level plays `asset` (a canZoomPan entry when zoomable). Its number is past the shipped
    // levels, which are built from their records instead.
    void UseLevel(std::shared_ptr<kinloom::LevelAsset> asset, bool canZoomPan = false) {
        Root().ProgressManager()->SetLevelNumber(kFixtureLevel, false);
        kinloom::ProgressLevelHandler table;
        // No post-win offer is scheduled, so a win's buttons come straight after its rewards.
        table._challengeStartLevelNumber = table._storyStartLevelNumber = table._skinStartLevelNumber = 1'000'000;
        table._ftueLevelsData.push_back(kinloom::ProgressLevelData(kinloom::ProgressNodeType::Normal, std::move(asset), 0, 0, canZoomPan, 0, 0, 1));
        Root().ProgressManager()->SetTable(kinloom::ProgressionMode::Normal, table);
    }
    // Loads the scene and steps until the entrance has handed input to the player.
    kinloom::GameplayManager& Open() {
        engine::SceneManager::Current().LoadScene(kinloom::GameplayScene::kSceneName);
        EXPECT_TRUE(StepUntil([&] {
            auto* m = Find<kinloom::GameplayManager>();
            return m && m->CurrentLevel() && Find<kinloom::PersonDragger>()->IsEnabled();
        }));
        manager = Find<kinloom::GameplayManager>();
        camera = engine::Camera::Main();
        return *manager;
    }
    // The fixture level opened on a 720x1280 screen with only its board kept, moved up over the bottom of the
    // screen, and a canvas above it for the newer generation's views.
    engine::SceneObject& OpenUnderNewerViews() {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        StartCore();
        UseLevel(AssetOf(kTwoSublevels));
        Open();
        engine::Camera& main = *engine::Camera::Main();
        main.GetTransform().SetPosition(main.GetTransform().GetPosition() + engine::Vec3{0, -2.8f, 0});
        for (auto* canvas : GetEngine().GetWorld().FindObjectsOfType<engine::Canvas>()) canvas->GetSceneObject().SetActive(false);
        auto& canvasObject = engine::SceneObject::CreateUI("NewViews");
        canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(10);
        return canvasObject;
    }
    template <class T>
    T* Find() {
        return GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
    }
    kinloom::Level& Lvl() { return *manager->CurrentLevel(); }
    kinloom::Level* BoardLevel() override { return manager ? manager->CurrentLevel() : nullptr; }

    kinloom::GameplayManager* manager = nullptr;
};

}  // namespace gameplaytest
