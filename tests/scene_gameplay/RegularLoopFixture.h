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
#include "support/BoardPlay.h"

namespace looptest {

// The newer generation booted for a player on a given main level: the start-up opens that level in the real
// gameplay scene (level 1 straight away, a later one through the lobby's launch), and the test plays it with
// drags at world points.
class RegularLoopTest : public testsupport::BoardPlay<RootTest> {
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

    kinloom::Level* BoardLevel() override { return State() ? State()->CurrentLevel() : nullptr; }
    engine::Camera& BoardCamera() override { return Camera(); }
};

}  // namespace looptest
