/*
 * Checks that the start-up of the old menu initialises the notification manager and leaves three
 * notifications scheduled at level 3, and does neither at levels 2 and 4.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/progress/GameProgressManager.h"
#include "game/manager/RootFixture.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "platform/NotifManager.h"
#include "sdk/notifications/LocalNotifications.h"

using namespace kinloom;

namespace {

class MenuNotifStartTest : public RootTest {};

// A first start counts boot 1, below the boot threshold: only the menu at level 3 starts the reminders.
TEST_F(MenuNotifStartTest, TheOldMenuStartsTheRemindersOnlyAtLevelThree) {
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        // Each case a first start on a clean folder.
        engine::Prefs::Current().DeleteAll();
        engine::Prefs::Current().Save();
        std::filesystem::remove_all(engine::DataFolder::Path() / "notifications");
        Restart();
        auto& gm = Started();
        EXPECT_EQ(gm.CountBoot(), 1);
        // The level is set before the menu scene loads, because the menu's start-up is what
        // decides on the reminders.
        gm.ProgressManager()->SetLevelNumber(level, false);
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        auto* menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        ASSERT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        Step(5);
        EXPECT_EQ(gm.NotifManager()->IsInitialized(), level == 3);
        EXPECT_EQ(sdk::notifications::LocalNotifications::Current().Scheduled().size(), level == 3 ? 3u : 0u);
    }
}

}  // namespace
