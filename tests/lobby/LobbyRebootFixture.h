#pragma once
#include <filesystem>
#include <functional>

#include "LobbyFixture.h"
#include "engine/Prefs.h"
#include "foundation/persistence/PersonalDataManager.h"

namespace lobbytest {

// The lobby booted in a new run, as the next start of the game: on the same data folder, or on an emptied
// one (`fresh`) for a new player. `beforeBoot` runs once the new run exists, before its first scene;
// `eachFrame` after every frame of the boot.
class LobbyRebootTest : public LobbyTest {
protected:
    void Reboot(int level, bool fresh = false, const std::function<void()>& beforeBoot = {},
                const std::function<void()>& eachFrame = {}) {
        headless_.End();
        if (fresh)
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry.path());
        headless_.Restart();
        kinloom::PersonalDataManager::ResetInstance();
        // The level as the player's saved progress, so the run's session starts at it.
        engine::Prefs::Current().SetInt("PrefKey_LevelLinear", level);
        if (beforeBoot) beforeBoot();
        bool ready = false;
        engine::Subscription sub =
            bus().Subscribe<kinloom::GameLoadedSignal>([&](const kinloom::GameLoadedSignal&) { ready = true; });
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
        Global().Resolve<kinloom::ProgressService>().SetLevelNumber(level, false);
        ASSERT_TRUE(StepUntil([&] {
            if (eachFrame) eachFrame();
            return ready && !Global().Resolve<kinloom::LoadingTransition>().AnyActive();
        }, 900));
        ASSERT_NE(Lobby(), nullptr);
    }
};

}  // namespace lobbytest
