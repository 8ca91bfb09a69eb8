#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/GameState.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Camera.h"
#include "game/manager/RootFixture.h"
#include "gameplay/CameraXYPanner.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/tray/PersonDrawer.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/GameplayHandler.h"
#include "scene_gameplay/GeneralHandler.h"

namespace looptest {

// The newer generation booted for a player on a given main level: the start-up opens that level in the real
// gameplay scene (level 1 straight away, a later one through the lobby's launch), and the test plays it with
// drags at world points.
class RegularLoopTest : public RootTest {
protected:
    RegularLoopTest() { engine::Log::SetConsoleEnabled(false); }
    ~RegularLoopTest() override { engine::Log::SetConsoleEnabled(true); }

    kinloom::GlobalLifetimeScope& Global() { return *kinloom::GlobalLifetimeScope::Current(); }
    kinloom::SceneLoader& Loader() { return Global().Resolve<kinloom::SceneLoader>(); }
    kinloom::LoadingTransition& Loading() { return Global().Resolve<kinloom::LoadingTransition>(); }
    kinloom::ProgressService& Progress() { return Global().Resolve<kinloom::ProgressService>(); }
    kinloom::GameState* State() { return Global().Resolve<kinloom::GameDataHolder>().State.get(); }
    engine::di::LifetimeScope* Scope() { return engine::di::LifetimeScope::Of(Loader().GameScene()); }
    kinloom::GameplayHandler& Loop() { return Scope()->Resolve<kinloom::GameplayHandler>(); }
    kinloom::GeneralHandler& General() { return Scope()->Resolve<kinloom::GeneralHandler>(); }
    kinloom::UIRoot& Root() { return Scope()->Resolve<kinloom::UIRoot>(); }
    kinloom::Level& Lvl() { return *State()->CurrentLevel(); }
    kinloom::PersonDrawer& Tray() { return *Lvl().ActiveSublevel()->GetPersonDrawer(); }
    engine::Camera& Camera() { return *Scope()->Resolve<kinloom::CameraXYPanner>().MainCamera(); }
    bool Ready() {
        return Loader().GameScene() && State() && State()->LevelState == kinloom::GameplayState::Ready && !Loading().AnyActive();
    }

    // Boots and, for a level past the first, launches it from the lobby; `each` runs once a frame meanwhile.
    void Launch(int level, const std::function<void()>& each = {}) {
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
        Progress().SetLevelNumber(level, false);
        if (level >= 2) {
            ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
            ASSERT_TRUE(Global().Resolve<kinloom::GameService>().LaunchGame());
        }
        ASSERT_TRUE(StepUntil([&] {
            if (each) each();
            return Ready();
        }, 900));
    }

    kinloom::PersonSlot* SlotOf(const std::string& id) {
        for (auto& s : Lvl().PersonSlots())
            if (s && s->GetSceneObject().GetName() == "PersonSlot" + id) return s.Get();
        return nullptr;
    }
    kinloom::PersonSlot* WrongSlotFor(const kinloom::Person& card) {
        const kinloom::Sublevel* active = Lvl().ActiveSublevel().Get();
        for (auto& s : Lvl().GetPuttableSlots())
            if (s && s->ActiveSublevel().Get() == active && !s->IsPersonPossible(card)) return s.Get();
        return nullptr;
    }
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, engine::Vec3, int), engine::Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), Camera(), at, engine::kMousePointer);
        Step();
    }
    // Lifts the card, carries it over the slot and lets go, then lets the animations run.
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
        while (State() && Lvl().ActiveSublevel().Get() == active && !Tray().DrawerPersons().empty()) {
            kinloom::Person& card = *Tray().DrawerPersons().front();
            Drag(card, *SlotOf(card.ID()), settleFrames);
        }
    }
};

}  // namespace looptest
