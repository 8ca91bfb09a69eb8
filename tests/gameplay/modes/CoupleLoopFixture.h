/*
 * Plays the couple scene as a player would, with scripted pointer input on a running game core.
 * Begin does the whole start in its required order: StartCore, then UseLevel to make the record
 * the current level, then Open to load the scene and wait for the board. Open also sets manager
 * and camera, which the person lookups and drawing helpers dereference, so none of those may be
 * used earlier. Each pointer event takes one frame of its own.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/GameConstants.h"
#include "game/GameManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleContent.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "gameplay/modes/GameplayCoupleManager.h"
#include "level/board/Person.h"

namespace coupleloop {

// Three couples on fixed places: couples 0 and 1 stand upright side by side, couple 2 lies across above
// them, longer than the flight's cap. No line between two persons passes a third.
inline kinloom::CoupleLevelRecord ThreeCouples(int lives = 3) {
    kinloom::CoupleLevelRecord r;
    r.key = "FixtureCoupleLevel";
    r.couples = {3, 3, 1};
    r.lives = lives;
    r.maleCards = r.femaleCards = 3;
    // The places come in pairs, man then woman, couple by couple. Couples 0 and 1 each span 2.6
    // units from top to bottom (-1.2 to -3.8), couple 2 spans 6.4 units from side to side (-3.2 to
    // 3.2).
    r.fixedPositions = {{-2.4f, -1.2f, 0}, {-2.4f, -3.8f, 0}, {1.6f, -1.2f, 0}, {1.6f, -3.8f, 0}, {-3.2f, 1.2f, 0}, {3.2f, 1.2f, 0}};
    return r;
}

inline std::shared_ptr<kinloom::LevelAsset> CoupleAsset(kinloom::CoupleLevelRecord record) {
    auto asset = std::make_shared<kinloom::LevelAsset>();
    // The builder keeps its own copy of the record, since it runs when the scene is loaded, long
    // after this function has returned.
    asset->prefab = {record.key, [record](engine::SceneObject& root) { kinloom::CoupleTemplates::BuildLevel(root, record); }};
    asset->isLevel = false;
    asset->sceneName = std::string(kinloom::GameConstants::SceneNameGameplayCouple);
    return asset;
}

// The game core started on the shipped configuration, then the couple scene loaded for the current level.
class CoupleLoopTest : public RootTest {
protected:
    static constexpr int kLevel = 600;

    kinloom::GameManager& StartCore() {
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
        auto& gm = Started();
        // The core gets a pointer to the fixture's member, and Count reads the events that have
        // arrived there.
        gm.AnalyticManager()->AddClient(&recorder);
        return gm;
    }
    // The current main level plays `asset`; no post-win offer is scheduled.
    void UseLevel(std::shared_ptr<kinloom::LevelAsset> asset) {
        Root().ProgressManager()->SetLevelNumber(kLevel, false);
        kinloom::ProgressLevelHandler table;
        // The three start levels lie at a million, far beyond level 600, so none of these features
        // begins during a test.
        table._challengeStartLevelNumber = table._storyStartLevelNumber = table._skinStartLevelNumber = 1'000'000;
        table._ftueLevelsData.push_back(kinloom::ProgressLevelData(kinloom::ProgressNodeType::Match, std::move(asset), 0, 0, false, 0, 0, 1));
        Root().ProgressManager()->SetTable(kinloom::ProgressionMode::Normal, table);
    }
    void LoadScene() { engine::SceneManager::Current().LoadScene(std::string(kinloom::GameConstants::SceneNameGameplayCouple)); }
    // Loads the scene and steps until the entrance has handed the board to the player.
    kinloom::GameplayCoupleManager& Open() {
        LoadScene();
        // The conditions are ordered so that nothing is dereferenced before it exists: first the
        // manager, then its level, then the connector. The connector being enabled is the sign
        // that input is accepted. The wait ends after 600 steps at the latest. The check is an
        // EXPECT because an ASSERT needs a function that returns nothing.
        EXPECT_TRUE(StepUntil([&] {
            auto* m = Find<kinloom::GameplayCoupleManager>();
            return m && m->CurrentLevel() && Find<kinloom::CoupleConnector>()->IsEnabled();
        }, 60 * 10));
        manager = Find<kinloom::GameplayCoupleManager>();
        camera = engine::Camera::Main();
        return *manager;
    }
    kinloom::GameManager& Begin(kinloom::CoupleLevelRecord record = ThreeCouples()) {
        auto& gm = StartCore();
        UseLevel(CoupleAsset(std::move(record)));
        Open();
        return gm;
    }
    template <class T>
    T* Find() {
        return GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
    }
    kinloom::CoupleLevel& Lvl() { return *manager->CurrentLevel(); }
    // Persons 2i and 2i + 1 are couple i.
    kinloom::Person& P(int i) { return *Lvl().ActivePersons()[static_cast<size_t>(i)]; }
    engine::Vec3 At(int i) { return P(i).GetTransform().GetPosition(); }
    // A person without a collider counts as switched off.
    static bool ColliderOn(kinloom::Person& p) {
        auto* c = p.GetSceneObject().GetComponentInChildren<engine::BoxCollider2D>(true);
        return c && c->IsEnabled();
    }
    // Takes the input method as a pointer to member, so press, move and release share one path.
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, engine::Vec3, int), engine::Vec3 at) {
        // The event is entered for the coming frame, and the Step below then runs that frame.
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), *camera, at, engine::kMousePointer);
        Step();
    }
    // A line drawn from one point to another and let go there.
    void Draw(engine::Vec3 from, engine::Vec3 to, int settleFrames = 0) {
        Do(&engine::InputScript::Press, from);
        // Goes by way of the midpoint, so the connector sees the line on its way and not just at
        // its end. From (-2.4, -1.2) to (-2.4, -3.8) that is (-2.4, -2.5).
        Do(&engine::InputScript::Move, from + (to - from) * 0.5f);
        Do(&engine::InputScript::Move, to);
        Do(&engine::InputScript::Release, to);
        Step(settleFrames);
    }
    // Both positions are read before the press, so the line aims at where the cards stood at the
    // start. The 90 extra frames give the outcome time to play before the next line.
    void Pair(int a, int b, int settleFrames = 90) { Draw(At(a), At(b), settleFrames); }
    void WinAll() {
        // Relies on the record having three couples, and on ActivePersons keeping its order while
        // couples are being matched.
        for (int c = 0; c < 3; ++c) Pair(2 * c, 2 * c + 1);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : recorder.events) n += e.name == name;
        return n;
    }
    kinloom::WinResultView& Win() { return *Find<kinloom::WinResultView>(); }
    kinloom::FailResultView& Fail() { return *Find<kinloom::FailResultView>(); }
    // Gives an empty name when no scene is active, so a test can compare the result at any moment.
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::Current().GetActiveScene();
        return scene ? scene->GetName() : std::string();
    }

    RecordingClient recorder;
    kinloom::GameplayCoupleManager* manager = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace coupleloop
