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

namespace gameplaytest {

// Two sublevels: a couple and their son, then the son's wife and daughter.
inline const char* kTwoSublevels = R"({
  "personData": [{"id": "M2", "sprite": "", "name": "Arlo", "assign": "", "activeEnabledSublevels": ["subLevel_1"]}],
  "sublevels": [
    {"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
               {"id": "M2", "clue": "{M2} is {F1}'s son", "complete": "[ M2, F1 ]"}]},
    {"id": "subLevel_1",
     "families": [{"id": "family_2", "parents": ["M2", "F2"], "children": ["F3"]}],
     "clues": [{"id": "F2", "clue": "{F2} is {M2}'s wife", "complete": "[ F2, M2 ]"},
               {"id": "F3", "clue": "{F3} is {F2}'s daughter", "complete": "[ F3, F2 ]"}]}]})";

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
class GameplaySceneTest : public RootTest {
protected:
    static constexpr int kFixtureLevel = 500;
    kinloom::GameManager& StartCore() {
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&recorder);
        return gm;
    }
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
    template <class T>
    T* Find() {
        return GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
    }
    kinloom::Level& Lvl() { return *manager->CurrentLevel(); }
    kinloom::PersonDrawer& Tray() { return *Lvl().ActiveSublevel()->GetPersonDrawer(); }
    kinloom::PersonSlot* SlotOf(const std::string& id) { return testsupport::SlotOf(Lvl(), id); }
    // A puttable slot of the active sublevel that refuses the card. Slots of later sublevels keep their
    // colliders on while hidden, so a drop there hits nothing and costs no life.
    kinloom::PersonSlot* WrongSlotFor(const kinloom::Person& card) {
        const kinloom::Sublevel* active = Lvl().ActiveSublevel().Get();
        for (auto& s : Lvl().GetPuttableSlots())
            if (s && s->ActiveSublevel().Get() == active && !s->IsPersonPossible(card)) return s.Get();
        return nullptr;
    }
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, engine::Vec3, int), engine::Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), *camera, at, engine::kMousePointer);
        Step();
    }
    // Lifts the card upwards, carries it over the slot and lets go, then lets the animations run.
    void Drag(kinloom::Person& card, const kinloom::PersonSlot& slot, int settleFrames = 60) {
        const engine::Vec3 from = card.GetTransform().GetPosition(), to = slot.GetTransform().GetPosition();
        Do(&engine::InputScript::Press, from);
        Do(&engine::InputScript::Move, from + engine::Vec3{0, 0.4f, 0});
        for (float t : {0.3f, 0.7f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
        Do(&engine::InputScript::Release, to);
        Step(settleFrames);
    }
    void DragWrong(int settleFrames = 60) {
        kinloom::Person& card = *Tray().DrawerPersons().front();
        kinloom::PersonSlot* wrong = WrongSlotFor(card);
        ASSERT_NE(wrong, nullptr);
        Drag(card, *wrong, settleFrames);
    }
    // Every card of the active tray onto its own slot.
    void SolveSublevel(int settleFrames = 60) {
        kinloom::Sublevel* active = Lvl().ActiveSublevel().Get();
        while (Lvl().ActiveSublevel().Get() == active && !Tray().DrawerPersons().empty()) {
            kinloom::Person& card = *Tray().DrawerPersons().front();
            Drag(card, *SlotOf(card.ID()), settleFrames);
        }
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : recorder.events) n += e.name == name;
        return n;
    }

    RecordingClient recorder;
    kinloom::GameplayManager* manager = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace gameplaytest
