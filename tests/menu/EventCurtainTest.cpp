/*
 * Checks which curtain covers scene changes around a calendar festival, and that the festival's
 * welcome window shows the festival's own texts. Each test sets the clock relative to the
 * festival's start before the game starts, then either steps until the event's window appears or
 * moves the clock again and calls UpdateEvents() for the change to be noticed. While the festival
 * runs the game manager hands out its curtain; afterwards it falls back to the default one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/SceneManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "features/events/EventDataService.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventWindow.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "engine/ui/Text.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/OldMenuOnClock.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// The shipped lantern festival: 25 days from 7 February 2024, every 365 days; its 2027 occurrence.
constexpr int64_t kFestival = 1707264000 + 3 * 31536000;
constexpr int64_t kFestivalDays = 25 * 86400;

class EventCurtainTest : public OldMenuOnClockTest {
protected:
    void At(int64_t epoch) { clock.Set(engine::DateTime::FromUnixSeconds(epoch)); }
    // The two kinds of curtain keep their opacity in different places: the festival's in a canvas
    // group, the basic one in its image's colour. -1 means there was nothing to read, so a missing
    // part can't pass for a transparent curtain in the checks against 0.
    static float Opacity(ScreenTransition* curtain) {
        if (auto* festival = dynamic_cast<CalendarScreenTransition*>(curtain)) return festival->_canvasGroup ? festival->_canvasGroup->GetAlpha() : -1.f;
        auto* basic = dynamic_cast<BasicScreenTransition*>(curtain);
        return basic && basic->_image ? basic->_image->GetColor().a : -1.f;
    }
};

TEST_F(EventCurtainTest, ScenesChangeBehindTheFestivalsCurtainWhileItRunsAndTheDefaultOnceAnUpdateEndsIt) {
    At(kFestival + 86400);
    GameManager& gm = Started();
    // The curtain is not there as soon as the game has started; it turns up within a few frames.
    ASSERT_TRUE(StepUntil([&] { return gm.EventScreenTransition() != nullptr; }, 30));
    ScreenTransition* festival = gm.EventScreenTransition();
    EXPECT_NE(festival->GetSceneObject().GetComponent<CalendarScreenTransition>(), nullptr) << "the calendar_transition window";
    EXPECT_EQ(gm.ScreenTransition(), festival);

    (void)gm.AnimateGoToScene(MainMenuScene::kSceneName, false);
    // Five steps in, the change is still under way, so the festival's curtain has to be up and the
    // default one must stay down.
    Step(5);
    EXPECT_TRUE(festival->IsShow());
    EXPECT_GT(Opacity(festival), 0.f);
    EXPECT_FALSE(gm.DefaultScreenTransition()->IsShow());
    ASSERT_TRUE(StepUntil([&] { return GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true) != nullptr; }, 120));

    // One hour past the 25th day. The curtain has to be gone as soon as UpdateEvents() returns,
    // since no frame is stepped before the checks.
    At(kFestival + kFestivalDays + 3600);
    EventDataService::Get()->UpdateEvents();
    EXPECT_EQ(gm.EventScreenTransition(), nullptr);
    EXPECT_EQ(gm.ScreenTransition(), gm.DefaultScreenTransition());
}

TEST_F(EventCurtainTest, AFestivalThatStartsWhileTheMenuIsOpenLeavesNoCurtainUp) {
    At(kFestival - 600);
    GameManager& gm = Started();
    Open();
    Step(60);
    ASSERT_EQ(gm.EventScreenTransition(), nullptr);
    EXPECT_FALSE(gm.DefaultScreenTransition()->IsShow());

    At(kFestival + 60);
    EventDataService::Get()->UpdateEvents();
    ASSERT_TRUE(StepUntil([&] { return gm.EventScreenTransition() != nullptr; }, 30));
    // The extra second gives a curtain that wrongly began to show the time to become visible. The
    // opacity is checked as well as IsShow(), to catch one that counts as hidden but is still
    // drawn.
    Step(60);
    for (ScreenTransition* curtain : {gm.EventScreenTransition(), gm.DefaultScreenTransition()}) {
        EXPECT_FALSE(curtain->IsShow());
        EXPECT_EQ(Opacity(curtain), 0.f);
    }
    EXPECT_FALSE(gm.IsScreenTransitionActive());
}

TEST_F(EventCurtainTest, TheWelcomeKeepsTheTextsTheFestivalGaveItOverItsLocalisedDefaults) {
    At(kFestival + 86400);
    GameManager& gm = Started();
    // Set between the start and the opening of the menu: the managers exist only after Started(),
    // and the menu has to find the values in place when it opens.
    gm.ProgressManager()->SetLevelNumber(7, false);
    gm.EnergyManager()->SetIsUseEnergySystem(false);
    Open();
    CalendarWelcomeWindow* welcome = nullptr;
    // Other offers may come up before the welcome, so the wait has to get past them. The lambda
    // stores the window it finds, which makes the pointer valid once the wait has succeeded.
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] {
        welcome = GetEngine().GetWorld().FindFirstObjectOfType<CalendarWelcomeWindow>(true);
        return welcome && welcome->IsActive();
    }, 120));
    Step(30);
    EXPECT_EQ(welcome->_titleText->GetText(), "Lunar New Year");
    ASSERT_FALSE(welcome->_textEntries.empty());
    EXPECT_EQ(welcome->_textEntries[0].text->GetText(), "Lanterns are lit: claim a gift every day of the festival.");
    EXPECT_EQ(welcome->_timerText->GetText(), "24d 0h") << "a day into the 25";
}

}  // namespace
