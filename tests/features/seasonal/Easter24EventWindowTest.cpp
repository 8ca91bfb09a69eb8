/*
 * Builds the egg-hunt window from code on an offscreen canvas and checks what it shows for given
 * data. Rows and Data make the input, SetUp applies it, and Open also plays the show animation to
 * its end; tests then press buttons and read the views. Two kinds of time are at work: Step runs
 * frames for animations and layout, while the countdown's date moves when a test advances the
 * manual clock. Claims come back through ClaimAction into a list on the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "features/seasonal/Easter24EventWindow.h"
#include "foundation/ui/AlertView.h"
#include "foundation/util/DateTimeExtension.h"
#include "support/EngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

using RS = Easter24RewardView::RewardState;

// The ladder of three rows (goals 5, 10, 15) on a 720x1280 canvas drawn off screen, over a manual game clock.
class Easter24EventWindowTest : public testsupport::EngineFixture {
protected:
    // The game clock is set before SetUp builds the window, so nothing in the window starts on
    // another date.
    Easter24EventWindowTest() { engine::Clock::SetGame(&clock); }
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& root = engine::SceneObject::CreateUI("Easter24EventWindow", &canvas);
        // Anchors at opposite corners with no size delta stretch the root over the whole canvas.
        root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        root.GetRectTransform()->SetSizeDelta({0, 0});
        window = &Easter24EventWindow::BuildInto(root, 3);
        // The callback reads the fixture's field each time it is called, so a test can change the
        // banner height and call SetUp again.
        window->bannerHeightSource = [this] { return banner; };
        window->ClaimAction = [this](EventRewardType type, int index) { claims.push_back({type, index}); };
        Step();
    }
    void TearDown() override {
        // The engine is taken down while the clock is still set; the pointer is cleared after
        // that, before the clock member is destroyed.
        EngineFixture::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    int64_t Now() const { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }
    // Rows for `eggs` found; `claimed` free steps taken, the premium side as the record says.
    static std::vector<Easter24EventEntry::Data> Rows(int eggs, int claimed, bool premium, RS premiumRecord = RS::Claimable) {
        // Example: Rows(12, 1, false) gives goals 5, 10 and 15 with free states Claimed, Claimable
        // and None, and stretches starting at 0, 5 and 10.
        std::vector<Easter24EventEntry::Data> rows;
        int min = 0;
        for (int i = 0; i < 3; ++i) {
            const int goal = 5 * (i + 1);
            Easter24EventEntry::Data row;
            const RS reached = eggs >= goal ? RS::Claimable : RS::None;
            // Claimed takes precedence over the egg count, so a row below `claimed` is Claimed
            // even when the eggs do not reach its goal.
            row.FreeReward = {i, SimpleGameItem(GameItemType::Coin, 10 * (i + 1)), i < claimed ? RS::Claimed : reached, premium};
            // The premium record counts only from the goal on, and it is passed on even when
            // premium is not bought; locking it is left to the view.
            row.PremiumReward = {i, SimpleGameItem(GameItemType::Coin, 100 * (i + 1)), eggs >= goal ? premiumRecord : RS::None, premium};
            row.Claimed = i < claimed;
            row.MinGoal = min;
            row.Goal = goal;
            row.CurrentProgress = eggs;
            rows.push_back(row);
            // Each stretch starts where the previous one ends, so the rows leave no gap between
            // them.
            min = goal;
        }
        return rows;
    }
    // The end lies three days ahead, and MaxEggs is the goal of the last of the three rows. Tests
    // change single fields on the returned copy.
    Easter24EventWindow::Data Data(int eggs, int claimed = 0, bool premium = false) {
        return {.CurrentEggs = eggs, .DailyEggs = 5, .EndsIn = Now() + 3 * 86400, .PremiumPrice = "$4.99", .PremiumPurchased = premium,
                .MaxEggs = 15, .EventEntries = Rows(eggs, claimed, premium), .Focus = true};
    }
    // SetUp comes before the animation, so the window appears with its data in place. It may be
    // called again on an open window to apply new data.
    void Open(const Easter24EventWindow::Data& data) {
        window->SetUp(data);
        auto show = window->AnimateShow();
        ASSERT_TRUE(StepUntil([&] { return !show.IsActive(); }, 60));
    }
    Easter24EventEntry& Row(int i) { return *window->eventEntries[static_cast<size_t>(i)]; }

    engine::ManualClock clock{engine::DateTime(2024, 3, 26, 10, 0, 0, engine::DateTimeKind::Utc)};
    Easter24EventWindow* window = nullptr;
    float banner = 120;
    std::vector<std::pair<EventRewardType, int>> claims;
    testsupport::TempDir dir;
};

TEST(Easter24EventEntryFill, IsTheShareOfTheRowsStretch) {
    // Seven eggs between 5 and 10 fill (7 - 5) / (10 - 5) = 0.4. Counts below the stretch give 0
    // and counts beyond it give 1, so the bar never leaves its range.
    struct Case {
        int min, max, current;
        float fill;
    } cases[] = {{5, 10, 7, 0.4f}, {5, 10, 5, 0.f}, {5, 10, 12, 1.f}, {5, 10, 10, 1.f}, {0, 5, 0, 0.f}, {5, 10, 3, 0.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Easter24EventEntry::Fill(c.min, c.max, c.current), c.fill) << c.min << ".." << c.max << " at " << c.current;
}

TEST_F(Easter24EventWindowTest, TheFocusRowIsTheOneWhoseStretchHoldsTheEggsAndTheLadderGlidesToIt) {
    // A goal belongs to the row that ends with it: 5 eggs stay in row 0, and 15 in row 2. Zero
    // eggs give row 0, and so do 30, which lie beyond the last goal.
    struct Case {
        int eggs, focus;
    } cases[] = {{7, 1}, {0, 0}, {5, 0}, {15, 2}, {30, 0}};
    for (const Case& c : cases) EXPECT_EQ(Easter24EventWindow::FocusIndex(Rows(c.eggs, 0, false)), c.focus) << c.eggs << " eggs";

    EXPECT_FLOAT_EQ(window->scrollTime, 0.25f);
    Open(Data(7));
    EXPECT_EQ(window->FocusRow(), 1);
    // With 7 eggs the row before the focus is full and the one after it is empty.
    EXPECT_FLOAT_EQ(Row(1).progressBar->GetFillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(Row(0).progressBar->GetFillAmount(), 1.f);
    EXPECT_FLOAT_EQ(Row(2).progressBar->GetFillAmount(), 0.f);
}

TEST_F(Easter24EventWindowTest, ALongLadderGlidesToTheFocusRowInAQuarterSecond) {
    // The fixture's own window is switched off, and a second one with eight rows goes under the
    // same canvas, because three rows would leave little to scroll.
    window->GetSceneObject().SetActive(false);
    auto& root = engine::SceneObject::CreateUI("LongWindow", &window->GetSceneObject().GetTransform().GetParent()->GetSceneObject());
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    Easter24EventWindow& tall = Easter24EventWindow::BuildInto(root, 8);
    tall.bannerHeightSource = [] { return 0.f; };
    Step();
    // 32 eggs lie in the stretch from 30 to 35, which is row 6 counted from zero. MaxEggs becomes
    // 40 to match eight goals of 5 each.
    Easter24EventWindow::Data data = Data(32);
    data.MaxEggs = 40;
    data.EventEntries.clear();
    for (int i = 0; i < 8; ++i)
        data.EventEntries.push_back({.MinGoal = 5 * i, .Goal = 5 * (i + 1), .CurrentProgress = 32});
    tall.SetUp(data);
    (void)tall.AnimateShow();
    EXPECT_EQ(tall.FocusRow(), 6);
    auto* content = tall.scroller->GetContent();
    // Measured on the engine's time, which runs with the frames, and not on the manual game clock.
    const double t0 = GetEngine().GetTime().TimeSeconds();
    // A frame for the rows' first layout, one for the glide's own measure, then a quarter second.
    ASSERT_TRUE(StepUntil([&] { return GetEngine().GetTime().TimeSeconds() - t0 >= 0.25 + 3 / 60.0; }, 120));
    // The position is kept once the glide should be over; 60 more frames must not move it, which
    // would show a glide slower than a quarter second.
    const float settled = content->GetAnchoredPosition().y;
    EXPECT_GT(settled, 100.f) << "scrolled down to the seventh row";
    Step(60);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, settled) << "the glide took a quarter second after its measure";
}

TEST_F(Easter24EventWindowTest, APremiumRewardIsLockedUntilBoughtWhateverItsRecordSays) {
    // Seven eggs reach only the first goal, and Rows records its premium reward as Claimable
    // although premium is not bought. The view has to report None in spite of that.
    Open(Data(7));
    EXPECT_EQ(Row(0).freeReward->State(), RS::Claimable);
    EXPECT_TRUE(Row(0).freeReward->claimObject->IsActiveSelf());
    EXPECT_EQ(Row(0).premiumReward->State(), RS::None) << "the record says Claimable";
    EXPECT_TRUE(Row(0).premiumReward->premiumLock->IsActiveSelf());
    EXPECT_FALSE(Row(0).premiumReward->claimObject->IsActiveSelf());
    EXPECT_TRUE(window->purchasePremiumButton->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(window->priceText->GetText(), "$4.99");

    // The same eggs with premium bought: the lock and the purchase button go, and the recorded
    // state shows through.
    Open(Data(7, 0, true));
    EXPECT_EQ(Row(0).premiumReward->State(), RS::Claimable);
    EXPECT_FALSE(Row(0).premiumReward->premiumLock->IsActiveSelf());
    EXPECT_FALSE(window->purchasePremiumButton->GetSceneObject().IsActiveSelf());
}

TEST_F(Easter24EventWindowTest, AClaimRaisesTypeAndStepAndTurnsTheViewClaimedWithItsBurstAtOnce) {
    // Twelve eggs reach the goals 5 and 10, so rows 0 and 1 can be claimed and row 2 cannot.
    Open(Data(12, 0, true));
    Easter24RewardView& premium = *Row(1).premiumReward;
    ASSERT_EQ(premium.State(), RS::Claimable);
    EXPECT_FALSE(premium.particleFX->IsEmitting() || premium.particleFX->ParticleCount() > 0);
    // No frame is stepped between the press and the checks, so the callback, the new state and the
    // burst must all come from the press itself.
    premium.claimBtn->Press();
    ASSERT_EQ(claims.size(), 1u);
    // The index counts from zero: the row with goal 10 reports 1.
    EXPECT_EQ(claims[0], std::make_pair(EventRewardType::Premium, 1));
    EXPECT_EQ(premium.State(), RS::Claimed);
    EXPECT_TRUE(premium.checkMark->IsActiveSelf());
    EXPECT_TRUE(premium.claimedBg->IsActiveSelf());
    EXPECT_FALSE(premium.claimObject->IsActiveSelf());
    EXPECT_TRUE(premium.particleFX->IsAlive()) << "the burst plays with the claim, not with the next set-up";

    Row(0).freeReward->claimBtn->Press();
    EXPECT_EQ(claims.back(), std::make_pair(EventRewardType::Regular, 0));
    // A step not reached shows its bubble for half a second instead.
    Easter24RewardView& locked = *Row(2).freeReward;
    ASSERT_EQ(locked.State(), RS::None);
    locked.alertBtn->Press();
    // Two frames bring the bubble up, and the 60 further ones run past its half second.
    Step(2);
    EXPECT_TRUE(locked.alert->GetSceneObject().IsActiveSelf());
    Step(60);
    EXPECT_FALSE(locked.alert->GetSceneObject().IsActiveSelf());
}

TEST_F(Easter24EventWindowTest, TheMarkerAndTheComeBackBubbleFollowTheEggsAndTheDayAndAHuntWithoutGoalsKeepsItAtTheStart) {
    // The marker shows once any egg is found. The bubble needs the daily limit reached and the
    // hunt not completed. The share is eggs over MaxEggs, 6 / 15 = 0.4, held at 1 for 20 of 15 and
    // at 0 when there are no goals.
    struct Case {
        const char* name;
        int eggs, maxEggs;
        bool daily, completed;
        bool marker, bubble;
        float share;
    } cases[] = {
        {"none found", 0, 15, false, false, false, false, 0.f},
        {"some found", 6, 15, false, false, true, false, 0.4f},
        {"the day's eggs found", 6, 15, true, false, true, true, 0.4f},
        {"all found on the last day", 15, 15, true, true, true, false, 1.f},
        {"more than the goals", 20, 15, false, true, true, false, 1.f},
        {"no goals", 6, 0, false, false, true, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Data(c.eggs);
        data.MaxEggs = c.maxEggs;
        data.DailyLimitReached = c.daily;
        data.Completed = c.completed;
        // The window is not opened here, so SetUp alone has to bring every part into its state,
        // also when the previous case left it different.
        window->SetUp(data);
        Easter24CurrentProgressItem& marker = *window->currentProgress;
        EXPECT_EQ(marker.progressEgg->GetSceneObject().IsActiveSelf(), c.marker);
        EXPECT_EQ(marker.comeBackTomorrowPopup->IsActiveSelf(), c.bubble);
        EXPECT_EQ(window->completedObj->IsActiveSelf(), c.completed);
        EXPECT_FLOAT_EQ(marker.EggShare(), c.share);
        // Guards the case without goals: a division by zero would put the marker at a position
        // that is not a number.
        EXPECT_TRUE(std::isfinite(marker.progressEgg->GetAnchoredPosition().y));
        EXPECT_EQ(marker.currentAmount->GetText(), std::to_string(c.eggs));
    }
}

TEST_F(Easter24EventWindowTest, AnEndAlreadyPassedShowsEndedAtOnceAndNeverCounts) {
    auto data = Data(7);
    // Ten seconds in the past, so the window is already over when it is set up.
    data.EndsIn = Now() - 10;
    Open(data);
    EXPECT_TRUE(window->HasEnded());
    EXPECT_EQ(window->timerText->GetText(), "Ended");
    // A marker text: a countdown still running would overwrite it during the steps below.
    window->timerText->SetText("untouched");
    clock.Advance(engine::TimeSpan::FromHours(1));
    Step(130);
    EXPECT_EQ(window->timerText->GetText(), "untouched") << "the countdown does nothing once ended";

    // Counted from the clock after its one-hour advance. The remaining 2 h 0 min 5 s show as "2h
    // 0m", so the seconds are dropped, and the new end also revives a window that had ended.
    data.EndsIn = Now() + 2 * 3600 + 5;
    window->SetUp(data);
    EXPECT_EQ(window->timerText->GetText(), "2h 0m");
    // 7206 seconds pass against the 7205 that were left, one second past the end. The frames after
    // it let the countdown notice.
    clock.Advance(engine::TimeSpan::FromSeconds(2 * 3600 + 6));
    Step(130);
    EXPECT_EQ(window->timerText->GetText(), "Ended") << "reaching the end while shown";
}

TEST_F(Easter24EventWindowTest, WithoutAdsTheContentReachesTheBottomElseItStartsAtTheBannerHeight) {
    const float screenH = 1280;
    // The bottom anchor is a share of the screen height: 120 / 1280 = 0.09375. A negative height
    // or one that is not a number counts as no banner, and without ads the height is ignored.
    struct Case {
        const char* name;
        bool noAds;
        float banner, bottom;
    } cases[] = {
        {"no ads", true, 120, 0},
        {"ads", false, 120, 120 / screenH},
        {"ads, a banner the stand-in cannot give", false, -5, 0},
        {"ads, no number", false, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before SetUp, which is when the content is laid out again for the new height.
        banner = c.banner;
        auto data = Data(3);
        data.NoAds = c.noAds;
        window->SetUp(data);
        EXPECT_FLOAT_EQ(window->safeAreaContent->GetAnchorMin().y, c.bottom);
        EXPECT_FLOAT_EQ(window->safeAreaContent->GetAnchorMax().y, 1.f);
        EXPECT_FLOAT_EQ(window->safeAreaContent->GetAnchorMin().x, 0.f);
    }
}

TEST_F(Easter24EventWindowTest, ShowsAndHidesIn04SecondsAndTellsWhenHidden) {
    int hidden = 0;
    // Counts the calls, so the check at the end also catches a second notice for one hide.
    window->OnHidden = [&hidden] { ++hidden; };
    EXPECT_FALSE(window->GetSceneObject().IsActiveSelf()) << "built hidden";
    window->SetUp(Data(3));
    auto show = window->AnimateShow();
    EXPECT_FLOAT_EQ(show.Duration(), 0.4f);
    ASSERT_TRUE(StepUntil([&] { return !show.IsActive(); }, 60));
    EXPECT_FLOAT_EQ(window->canvasGroup->GetAlpha(), 1.f);
    EXPECT_FLOAT_EQ(window->contentRectTransform->GetLocalScale().x, 1.f);
    EXPECT_TRUE(window->canvasGroup->GetInteractable());
    // The tutorial opens and closes with the press itself; no frame is stepped between.
    window->openTutorialButton->Press();
    EXPECT_TRUE(window->tutorialContainer->IsActiveSelf());
    EXPECT_EQ(window->tutorialTitleText->GetText(), "<u>Every day</u> Easter bunny leaves <u>5 eggs</u> throughout your towns!");
    window->closeTutorialButton->Press();
    EXPECT_FALSE(window->tutorialContainer->IsActiveSelf());

    window->closePopupButton->Press();
    // Input is cut off at once, before the fade has run, so nothing can be pressed on a window
    // that is going away.
    EXPECT_FALSE(window->canvasGroup->GetInteractable());
    ASSERT_TRUE(StepUntil([&] { return !window->GetSceneObject().IsActiveSelf(); }, 60));
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(window->canvasGroup->GetAlpha(), 0.f);
}

TEST_F(Easter24EventWindowTest, FewerRowsThanRowViewsHidesTheRestWithALog) {
    auto data = Data(7);
    data.EventEntries.resize(2);
    // The capture has to exist before SetUp, because the message is logged during that call.
    engine::LogCapture logs;
    window->SetUp(data);
    EXPECT_TRUE(Row(0).GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Row(1).GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Row(2).GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(logs.Contains("Only 2 rows for 3 row views"));
    // The hidden row view is kept and not destroyed, so a later list of three can use it again.
    window->SetUp(Data(7));
    EXPECT_TRUE(Row(2).GetSceneObject().IsActiveSelf()) << "a full list shows it again";
}

TEST_F(Easter24EventWindowTest, DrawsClaimedClaimableAndLockedRows) {
    // Step 1 taken, step 2 reached (premium locked), step 3 still to find.
    Open(Data(12, 1));
    EXPECT_EQ(window->titleText->GetText(), "Family Egg Hunt");
    EXPECT_EQ(window->getPremiumText->GetText(), "GET PREMIUM");
    EXPECT_EQ(Row(1).claimLabels.front()->GetText(), "CLAIM");
    EXPECT_EQ(Row(2).findMoreEggsLabels.front()->GetText(), "Find more eggs");
    // Thirty frames let the rows and the scroll settle before the picture is taken.
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "easter_window_rows.png");

    // All goals reached and all free steps taken, while the premium rewards, now bought, are still
    // claimable. The open window is set up again in place.
    auto data = Data(15, 3, true);
    data.Completed = true;
    Open(data);
    EXPECT_EQ(window->congratsText->GetText(), "Congratulations!");
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "easter_window_completed.png");
}

}  // namespace
