#pragma once
#include <cstdint>

#include "app/Clock.h"
#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/manager/RootFixture.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"

// The old main menu on a clock of the test's (2026-12-27 10:00 UTC), its daily reward claimable or claimed
// today as the test says before the start.
class OldMenuOnClockTest : public RootTest {
protected:
    static constexpr int64_t kNow = 1798365600;
    static constexpr const char* kLastClaimKey = "PrefKey_DailyReward_LastClaimTimestamp";

    OldMenuOnClockTest() { engine::Clock::SetGame(&clock); }
    void TearDown() override {
        RootTest::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    static int64_t LocalEpoch() { return kinloom::DateTimeExtension::ToEpoch(kinloom::Clock::Now()); }
    // Before the start: the last claim a day ago, or now.
    static void SetClaimable(bool claimable) {
        engine::Prefs::Current().SetInt(kLastClaimKey, static_cast<int>(LocalEpoch() - (claimable ? 86400 : 0)));
    }
    kinloom::MainMenuManager& Open() {
        engine::SceneManager::Current().LoadScene(kinloom::MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<kinloom::MainMenuManager>(true);
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        return *menu;
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    kinloom::MainMenuManager* menu = nullptr;
};
