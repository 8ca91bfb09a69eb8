/*
 * Drives the calendar window and the calendar's button through days, claims and purchases, and
 * checks what they show and which services they reach. The window tests build a window on the
 * manager of CalendarManagerTest, set it for "cny_event", and open it where the opening matters.
 * The game's clock is set by OnDay or At, while Step advances frames, so a test can move the date
 * and then watch whether a label has caught up. Service calls land in the journal, where their
 * order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarEventButton.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/CalendarFixture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "platform/IAPManager.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using namespace eventtest;

namespace {

using S = CalendarCalDayState;

// A missing object counts as hidden. The object's own flag is read, so an inactive parent makes no
// difference here.
bool On(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }
bool On(const engine::Ref<engine::ui::Button>& b) { return b && b->GetSceneObject().IsActiveSelf(); }

// Adds a window factory and a store to the calendar fixture. The store starts out not ready, and a
// test that needs a price has to set it ready itself.
class CalendarEventWindowTest : public CalendarManagerTest {
protected:
    CalendarEventWindow& Build() {
        // The counter gives each root its own name when a test builds more than one window.
        auto& root = engine::SceneObject::CreateUI("Calendar " + std::to_string(++built));
        CalendarEventWindow& window = CalendarEventWindow::BuildInto(root);
        window.UseCalendar(calendar.get());
        window.UseStore(&iap);
        return window;
    }
    // The task from SetWindow is not awaited, so the step gives it a frame to go on before the
    // test looks at the window. Calling this again is how a test makes the window take up changed
    // progress.
    void Set(CalendarEventWindow& window) {
        window.SetWindow(config::Resolve<config::LiveGameEvent>("cny_event")).Forget();
        Step(1);
    }
    CalendarEventWindow& Opened() {
        CalendarEventWindow& window = Build();
        Set(window);
        window.OpenWindow(nullptr);
        Step(1);
        return window;
    }
    // Folds visibility and text into one string, so that a leftover text in a hidden label is not
    // taken for a running countdown.
    std::string Countdown(CalendarEventWindow& window) { return On(window._countdownGO.Get()) ? window._countdownText->GetText() : "hidden"; }

    int built = 0;
    IAPManager iap;
};

TEST_F(CalendarEventWindowTest, EachDayStateHasItsLookAndAnyOtherStateLeavesTheItem) {
    CalendarEventWindow& window = Build();
    Set(window);
    CalendarCalDayItem* item = window.GetItemView(7);
    ASSERT_TRUE(item);
    // One row for each look: the content's alpha, then whether the day text shows, the icon takes
    // taps, and the ad button, free button, claimed mark and locked mark show.
    struct Case {
        S state;
        float alpha;
        bool dayText, icon, ads, free, claimed, claimableLocked;
    } cases[] = {
        {S::Locked, 1, true, false, false, false, false, false},
        {S::ClaimableFree, 1, false, true, false, true, false, false},
        {S::ClaimableAds, 1, false, true, true, false, false, false},
        {S::ClaimableLocked, 1, true, false, false, false, false, true},
        {S::Claimed, 0.7f, false, false, false, false, true, false},
    };
    auto check = [&](const Case& c) {
        EXPECT_FLOAT_EQ(item->_contentGroup->GetAlpha(), c.alpha);
        EXPECT_EQ(item->_dayText->GetSceneObject().IsActiveSelf(), c.dayText);
        EXPECT_EQ(item->_iconButton->GetInteractable(), c.icon);
        EXPECT_EQ(On(item->_claimAdsButton), c.ads);
        EXPECT_EQ(On(item->_claimFreeButton), c.free);
        EXPECT_EQ(On(item->_claimedMark.Get()), c.claimed);
        EXPECT_EQ(On(item->_claimableLockedGO.Get()), c.claimableLocked);
    };
    // Each look is checked twice, the second time after S::None. That state has no look of its
    // own, so the item must keep the previous one in all its parts.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        item->SetViewState(c.state);
        check(c);
        item->SetViewState(S::None);
        check(c);
    }
    for (int day = 1; day <= CalendarEventWindow::kDayCount; ++day) {
        ASSERT_TRUE(window.GetItemView(day));
        EXPECT_EQ(window.GetItemView(day)->_dayText->GetText(), "DAY " + std::to_string(day));
    }
    // Days count from 1, so 26 is the first number past the end and gives no item.
    EXPECT_FALSE(window.GetItemView(26));
    EXPECT_TRUE(CalendarEventWindow::CheckDayItems(window, "calendar_event"));
}

TEST_F(CalendarEventWindowTest, TheWindowShowsEachDayInItsStateAndThePremiumOpensThemAll) {
    // Day 3 begins at kStart + 2 * kDay, and the time is 3,725 s before that day ends. 3,725 s are
    // 1 h 2 min 5 s, and the countdown drops the seconds once it shows hours.
    OnDay(3, kDay - 3725);
    Claimed({1});
    CalendarEventWindow& window = Build();
    Set(window);
    // Names the first sign found, with the claimed mark ahead of the buttons and the day text
    // last. A "?" means that the item shows none of them.
    auto state = [&](int day) {
        CalendarCalDayItem* item = window.GetItemView(day);
        if (On(item->_claimedMark.Get())) return "claimed";
        if (On(item->_claimFreeButton)) return "free";
        if (On(item->_claimAdsButton)) return "ad";
        return item->_dayText->GetSceneObject().IsActiveSelf() ? "day text" : "?";
    };
    EXPECT_STREQ(state(1), "claimed");
    EXPECT_STREQ(state(2), "ad") << "a past open day";
    EXPECT_STREQ(state(3), "free");
    EXPECT_STREQ(state(4), "day text") << "a later day";
    EXPECT_EQ(Countdown(window), "Next gift: <color=#F8D300>1h 2m</color>");
    EXPECT_TRUE(On(window._notAllOpenedGO.Get()));
    EXPECT_FALSE(On(window._allOpenedGO.Get()));

    // With the premium the later days open as well, and the past day 2 needs no ad any more. Day 1
    // is left out of the loop below because it was claimed.
    Progress().IsPremiumPurchased = true;
    Set(window);
    for (int day = 2; day <= CalendarEventWindow::kDayCount; ++day) EXPECT_STREQ(state(day), "free") << day;
    EXPECT_EQ(Countdown(window), "hidden");
    EXPECT_TRUE(On(window._allOpenedGO.Get()));
    EXPECT_FALSE(On(window._notAllOpenedGO.Get()));

    // The premium is taken back first, so that the claims alone must bring up the all-opened look.
    Progress().IsPremiumPurchased = false;
    for (int day = 1; day <= CalendarEventWindow::kDayCount; ++day) Progress().SetCalendarDayAsClaimed(day);
    Set(window);
    EXPECT_TRUE(On(window._allOpenedGO.Get())) << "every day claimed";
    EXPECT_EQ(Countdown(window), "hidden");
}

TEST_F(CalendarEventWindowTest, TheCountdownTicksEverySecondWhileEnabledAndNeverWhenAllIsOpen) {
    OnDay(2, kDay - 3725);
    CalendarEventWindow& window = Opened();
    ASSERT_TRUE(window.IsCountingDown());
    EXPECT_EQ(Countdown(window), "Next gift: <color=#F8D300>1h 2m</color>");
    // The clock jumps to 125 s before the day's end, but the label is rewritten once a second:
    // after 30 steps it still holds the old text, and after 65 it shows 2m 5s.
    OnDay(2, kDay - 125);
    Step(30);
    EXPECT_EQ(Countdown(window), "Next gift: <color=#F8D300>1h 2m</color>") << "not before a second";
    Step(35);
    EXPECT_EQ(Countdown(window), "Next gift: <color=#F8D300>2m 5s</color>");
    // Disabling the window ends the countdown. The 70 steps below are more than a second, so a
    // ticking label would have gone on to a new text.
    window.SetActive(false);
    EXPECT_FALSE(window.IsCountingDown());
    OnDay(2, kDay - 65);
    Step(70);
    EXPECT_EQ(Countdown(window), "Next gift: <color=#F8D300>2m 5s</color>") << "stopped while disabled";

    // Bought while the window is disabled: enabling it again must not restart a countdown that has
    // nothing left to wait for.
    Progress().IsPremiumPurchased = true;
    Set(window);
    window.SetActive(true);
    EXPECT_FALSE(window.IsCountingDown()) << "premium bought";
}

TEST_F(CalendarEventWindowTest, ADayTapReachesTheClaimAndThePremiumButtonBuysItsProduct) {
    OnDay(1);
    CalendarEventWindow& window = Opened();
    // Drops what building and opening may have written, so that the comparison sees the tap's own
    // calls. Their order matters: the calendar hides before the claim window shows.
    journal.clear();
    window.GetItemView(1)->_claimFreeButton->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"hide calendar", "show claim"}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->days, std::vector<int>{1});

    journal.clear();
    // The product comes from PremiumPurchase in the fixture's CalendarConfig, and the second word
    // is the place the purchase was made from.
    window._unlockAllButton->Press();
    EXPECT_EQ(journal, std::vector<std::string>{"buy prod.cal cny_calendar"});
}

TEST_F(CalendarEventWindowTest, ThePriceComesFromTheStoreOnceItIsReadyAndAnUnknownProductShowsNone) {
    OnDay(1);
    CalendarEventWindow& window = Build();
    // A marker text. If it is still there after Set, the window has left the price alone rather
    // than written an empty one.
    window._priceText->SetText("before");
    Set(window);
    EXPECT_EQ(window._priceText->GetText(), "before") << "the store is not ready";
    // Setting the same window a second time must not add a second handler, or a single store event
    // would write the price twice.
    Set(window);
    EXPECT_EQ(iap.InitializedCallback.Count(), 1u) << "one handler per window";
    iap.SetInitialized(true);
    iap.InitializedCallback.Invoke(iap);
    EXPECT_EQ(window._priceText->GetText(), "") << "a product the store does not list";
    // The store outlives the window here, so a handler left behind would be called for a destroyed
    // object.
    engine::Destroy(window.GetSceneObject());
    Step(1);
    EXPECT_EQ(iap.InitializedCallback.Count(), 0u) << "removed with the window";
}

TEST_F(CalendarEventWindowTest, CloseHidesAndRaisesCloseAndTheOpenersCallbackSurvivesAClaimOnlyWhenAsked) {
    OnDay(1);
    CalendarEventWindow& window = Build();
    Set(window);
    int hidden = 0, closed = 0;
    window.CloseCallback.Add(window, [&] { ++closed; });
    // ClearHideCallback drops the opener's callback unless IgnoreHideClear is set, and it uses the
    // flag up either way. With the flag the callback runs once on hiding, without it not at all.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        hidden = 0;
        window.OpenWindow([&] { ++hidden; });
        // 80 steps are about 1.33 s, longer than the 1.17 s show animation, so the hide starts
        // from a settled window.
        Step(80);
        window.IgnoreHideClear = keep;
        window.ClearHideCallback();
        EXPECT_FALSE(window.IgnoreHideClear);
        window.AnimateHide();
        Step(40);
        EXPECT_FALSE(window.IsActive());
        EXPECT_EQ(hidden, keep ? 1 : 0);
    }
    window.OpenWindow([&] { ++hidden; });
    Step(80);
    hidden = 0;
    // Pressing close resets the flag too, but the opener's callback still runs, next to the
    // CloseCallback.
    window.IgnoreHideClear = true;
    window._closeButton->Press();
    EXPECT_FALSE(window.IgnoreHideClear);
    Step(40);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(window.IsActive());
}

TEST_F(CalendarEventWindowTest, TheTooltipMarksTheTutorialShownEvenWhenItWas) {
    CalendarEventWindow& window = Opened();
    // Runs from both starting values, so that a press which toggled the flag would fail on the
    // second round.
    for (bool before : {false, true}) {
        calendar->SetIsTutorialPopupShown(before);
        window._tooltipButton->Press();
        EXPECT_TRUE(calendar->IsTutorialPopupShown());
    }
}

TEST_F(CalendarEventWindowTest, TheAnimationScalesInThenGrowsAndTheHideCallsBackOnce) {
    CalendarEventWindow& window = Build();
    Set(window);
    // The window holds its animation through a more general type. The cast reaches the popup
    // rectangle and canvas group, and gives null if another animation was put in.
    auto* animation = dynamic_cast<CalendarEventWindowAnimation*>(window._animation.Get());
    ASSERT_TRUE(animation);
    engine::RectTransform& popup = *animation->_popupRect;
    int hidden = 0;
    window.OpenWindow([&] { ++hidden; });
    // Read before any step: the starting size and scale must be in place at once, or the first
    // frame would show the popup at its final look.
    EXPECT_FLOAT_EQ(popup.GetSizeDelta().y, 215);
    EXPECT_FLOAT_EQ(popup.GetLocalScale().x, 2.5f);
    // Half of the 0.5 s fade gives an alpha near 0.5. One frame is worth 1/30, so the tolerance of
    // 0.06 allows for less than two frames.
    Step(15);  // 0.25 s
    EXPECT_NEAR(animation->_canvasGroup->GetAlpha(), 0.5f, 0.06f) << "an even fade";
    Step(16);  // 0.5 s
    EXPECT_NEAR(animation->_canvasGroup->GetAlpha(), 1, 1e-3);
    EXPECT_NEAR(popup.GetLocalScale().x, 1, 1e-3);
    // 31 steps are about 0.52 s, and the growth does not start before 0.57 s.
    EXPECT_NEAR(popup.GetSizeDelta().y, 215, 1e-3) << "the growth waits 0.07 s";
    Step(40);  // past 0.5 + 0.07 + 0.6 s
    EXPECT_NEAR(popup.GetSizeDelta().y, 1000, 1e-2);
    window.AnimateHide();
    Step(20);
    EXPECT_TRUE(window.IsActive()) << "still fading";
    EXPECT_EQ(hidden, 0);
    Step(10);
    EXPECT_FALSE(window.IsActive());
    EXPECT_EQ(hidden, 1);
    // Showing the object directly skips OpenWindow, so no new callback is set. The second hide
    // would raise the count if the first had not used the callback up.
    window.GetSceneObject().SetActive(true);
    window.AnimateHide();
    Step(30);
    EXPECT_EQ(hidden, 1) << "once";
}

TEST_F(CalendarEventWindowTest, DestroyingTheWindowEndsItsCountdownAndItsTweens) {
    OnDay(2, kDay - 3725);
    // The counts are taken after a step and before the window exists, so tasks and tweens that run
    // anyway do not spoil the comparison at the end.
    Step(1);
    const size_t tasks = engine::TaskScheduler::Current().FrameCount();
    const int tweens = engine::tween::TweenManager::Current().RunningCount();
    CalendarEventWindow& window = Opened();
    // 20 steps are 0.33 s of a 1.17 s show. The window must be destroyed with tweens still under
    // way, since finished ones would prove nothing.
    Step(20);  // counting down and still growing
    ASSERT_TRUE(window.IsCountingDown());
    ASSERT_GT(engine::TaskScheduler::Current().FrameCount(), tasks);
    ASSERT_GT(engine::tween::TweenManager::Current().RunningCount(), tweens);
    engine::Destroy(window.GetSceneObject());
    Step(2);
    EXPECT_EQ(engine::TaskScheduler::Current().FrameCount(), tasks) << "no task left";
    EXPECT_EQ(engine::tween::TweenManager::Current().RunningCount(), tweens) << "no tween left";
}

TEST_F(CalendarEventWindowTest, AWindowWithoutTwentyFiveDaysIsRefusedByName) {
    CalendarEventWindow& window = Build();
    // Leaves 24 items. The check takes the name for its message from the argument, not from the
    // window.
    window._dayItems.pop_back();
    engine::LogCapture log;
    EXPECT_FALSE(CalendarEventWindow::CheckDayItems(window, "calendar_event_cny"));
    EXPECT_TRUE(log.Contains("calendar_event_cny has 24 day items, not 25"));
}

class CalendarEventButtonTest : public CalendarManagerTest {};

TEST_F(CalendarEventButtonTest, TheButtonShowsTheClaimStateAndRefreshesEverySecondOnceInitialised) {
    auto& root = engine::SceneObject::CreateUI("Button root");
    auto& registry = GetEngine().GetRegistry();
    CalendarEventButton::Register(registry);
    ASSERT_TRUE(registry.FindPrefab(CalendarEventButton::kAssetKey));
    // The button is made from its registered prefab rather than built by hand, so the registration
    // and the links stored in the prefab are tested along with it.
    engine::SceneObject* object = engine::Instantiate(*registry.FindPrefab(CalendarEventButton::kAssetKey), &root);
    ASSERT_TRUE(object);
    auto* button = object->GetComponent<CalendarEventButton>();
    ASSERT_TRUE(button);
    button->UseCalendar(calendar.get());
    // Joins the label and the notification dot, so that a dot shown or missing at the wrong time
    // fails the same comparison as a wrong text.
    auto text = [&] { return button->_descriptionText->GetText() + (button->_notifGO->IsActiveSelf() ? " dot" : ""); };
    struct Case {
        const char* what;
        int64_t at;
        std::vector<int> claimed;
        std::string shown;
    } cases[] = {
        {"before the start", kStart - 3600, {}, "-"},
        {"a gift waits", kStart + 3600, {}, "READY dot"},
        {"3,725 s to the next gift", kStart + kDay - 3725, {1}, "1h 2m"},
        {"every day claimed", kStart + 3 * kDay, {1, 2, 3, 4}, "FINISHED"},
    };
    // The rows share one button and one progress record, so claims add up from row to row and the
    // order of the rows counts. The row with all days claimed has to stay last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.at);
        for (int d : c.claimed) Progress().SetCalendarDayAsClaimed(d);
        // The row's own list holds four days. This loop claims all 25, so that no gift is left to
        // wait for.
        if (c.shown == "FINISHED")
            for (int d = 1; d <= 25; ++d) Progress().SetCalendarDayAsClaimed(d);
        button->SetButton(*config::Resolve<config::LiveGameEvent>("cny_event"));
        EXPECT_EQ(text(), c.shown);
    }
    ASSERT_TRUE(button->IsInitialized());
    At(kStart + kDay - 3725);
    // Replaces the whole list, which takes the 25 claims back to day 1 alone. SetButton is not
    // called again, so the new text can come only from the button's own refresh.
    Progress().ClaimedCalendarDays = {1};
    Step(30);
    EXPECT_EQ(text(), "FINISHED") << "not before a second";
    Step(35);
    EXPECT_EQ(text(), "1h 2m") << "refreshed every second";
}

// Kept with KINLOOM_KEEP_SHOTS=/tmp/CalendarEventWindowTest_shots.
TEST_F(CalendarEventWindowTest, OffScreenPictures) {
    // Set before the window is built, and the size fixes the pictures at 720 by 1280.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    testsupport::TempDir dir;
    OnDay(5, kDay - 3725);
    Claimed({1, 3});
    CalendarEventWindow& window = Opened();
    Step(80);
    // Day 2 is past and unclaimed, so it asks for an ad. Day 5 is today and free.
    EXPECT_TRUE(On(window.GetItemView(2)->_claimAdsButton));
    EXPECT_TRUE(On(window.GetItemView(5)->_claimFreeButton));
    testsupport::ExpectShot(GetEngine(), dir, "CalendarEventWindowTest_calendar.png");
    // Complete ends the hide at once, which keeps the calendar out of the welcome picture below.
    window.AnimateHide().Complete();
    Step(2);

    auto& welcomeRoot = engine::SceneObject::CreateUI("Welcome");
    CalendarWelcomeWindow& welcome = CalendarWelcomeWindow::BuildInto(welcomeRoot);
    welcome.SetWindow(config::Resolve<config::LiveGameEvent>("cny_event")).Forget();
    welcome.OpenWindow(nullptr);
    Step(5);
    testsupport::ExpectShot(GetEngine(), dir, "CalendarEventWindowTest_welcome.png");
    welcome.SetActive(false);

    auto& curtainRoot = engine::SceneObject::CreateUI("Curtain");
    CalendarScreenTransition& curtain = CalendarScreenTransition::BuildInto(curtainRoot);
    curtain.AnimateShow();
    // Eight steps are about 0.13 s, which catches the curtain while it is still moving.
    Step(8);
    testsupport::ExpectShot(GetEngine(), dir, "CalendarEventWindowTest_curtain_half_in.png");
}

}  // namespace
