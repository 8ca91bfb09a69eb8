/*
 * Plays the seventh day's login reward from the lobby's arrival to the doubled payout, once
 * headless and once in a real window. Both tests take the same road up to an opened gift with an
 * advertisement loaded. The headless test taps the double there. The window test walks that road
 * on a copy of the data only to learn the offers to close, the button's place, the rewards and the
 * balance, then repeats the presses with real clicks. Each ends by checking the data folder after
 * the game has quit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/GlobalLifetimeScope.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "features/challenges/DailyRewardWindow.h"
#include "lobby/UIRoot.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/SeventhDay.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"

using namespace kinloom;

namespace {

// Null both before the lobby has a root and while the window is not open, so the same call serves
// to wait for the window and to wait for its hiding.
DailyRewardWindow* RewardOnScreen() {
    UIRoot* root = testsupport::LobbyRoot();
    return root && root->DailyReward()->IsOpen() ? root->DailyReward()->Get() : nullptr;
}

// The size, the height and the 540 given to the window session must agree, because points measured
// in the headless run are clicked in the real window.
constexpr const char* kSize = "540x960";
constexpr int kHeight = 960;
constexpr uint64_t kSeed = 20261228;

// Other item types are skipped: 50 coins, 2 hammers and 25 coins give 75, and an empty list gives
// 0.
int CoinsOf(const std::vector<SimpleGameItem>& items) {
    int coins = 0;
    for (const auto& r : items)
        if (r.Type == GameItemType::Coin) coins += r.Count;
    return coins;
}

// Runs up to the seventh day's window with its gift open and an advertisement ready.
// The offers closed on the way are noted in `offers` when given.
DailyRewardWindow* OpenedSeventhDay(menutest::OldRoadRun& run, std::vector<testsupport::ClosedOffer>* offers = nullptr) {
    // These are EXPECTs because gtest's ASSERT macros need a function returning void; a window
    // that never came is returned as null, which the callers assert on.
    EXPECT_TRUE(run.StepUntil(testsupport::LobbyReady, 60 * 30));
    EXPECT_TRUE(testsupport::StepUntilPastOffers(run, [] { return RewardOnScreen() != nullptr; }, 600, offers)) << "the seventh day is due";
    DailyRewardWindow* window = RewardOnScreen();
    if (!window) return nullptr;
    // Days count from zero, so 6 is the seventh and also its place in dayItems.
    EXPECT_EQ(window->DayIndex, 6);
    BaseDailyRewardItemNew& gift = *window->dayItems[6];
    // The state alone does not say the reward has grown to full size, so its scale is waited for
    // too.
    EXPECT_TRUE(run.StepUntil([&] { return gift.ItemState == DailyRewardItemState::ActiveCollectable && gift.rewardParent->GetTransform().GetLocalScale().x > 0.99f; }, 300))
        << "the gift opens by itself";
    EXPECT_TRUE(run.StepUntil([] { return testsupport::RewardedLoaded(); }, 600)) << "the game loads a rewarded advertisement";
    return window;
}

// Headless, with a scripted pointer: the seventh day's gift opens by itself, and the doubled collect after the
// advertisement pays twice its coins.
TEST(DailyRewardSeventhDayRoadTest, TheSeventhGiftOpensAndTheDoubledCollectPaysTwice) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    testsupport::PrepareSeventhDay(data);
    std::vector<SimpleGameItem> rewards;
    int before = -1;
    {
        menutest::OldRoadRun run(data, "", kSize, kSeed);
        DailyRewardWindow* opened = OpenedSeventhDay(run);
        ASSERT_TRUE(opened);
        DailyRewardWindow& window = *opened;
        rewards = window.Rewards;
        ASSERT_FALSE(rewards.empty());
        // Read before the tap, so that the payout is not in it: with 100 held and a day of 50
        // coins, the final check gets 100 and 50.
        before = GlobalLifetimeScope::Current()->Resolve<CurrencyService>().HardCurrency();
        ASSERT_TRUE(run.TapWhenShown(window.collectDoubleButton));
        ASSERT_TRUE(run.StepUntil([] { return RewardOnScreen() == nullptr; }, 60 * 10)) << "the advertisement pays, the window hides";
        run.Step(60);
        run.Quit();
    }
    testsupport::ExpectSeventhDayDoubled(data, before, CoinsOf(rewards));
}

// In a real window under Xvfb: the seventh day's gift opens by itself, and its double, pressed where a headless
// twin of the same start found it, plays the advertisement the data folder's stand-in settings fill and pays twice.
TEST(DailyRewardSeventhDayRoadTest, TheSeventhGiftOpensAndTheDoubledCollectPaysTwiceInARealWindow) {
    testsupport::WindowSession session(540, kHeight);
    if (!session.Ok()) GTEST_SKIP() << "no virtual display: " << session.SkipReason();
    testsupport::TempDir dir;
    const auto data = dir / "data", twin = dir / "twin";
    testsupport::PrepareSeventhDay(data);
    // Copied before either run starts, so that nothing the twin writes reaches the folder the real
    // window plays on.
    std::filesystem::copy(data, twin, std::filesystem::copy_options::recursive);
    testsupport::WindowPoint collectDouble;
    std::vector<SimpleGameItem> rewards;
    std::vector<testsupport::ClosedOffer> offers;
    int before = -1;
    {
        menutest::OldRoadRun run(twin, "", kSize, kSeed);
        DailyRewardWindow* window = OpenedSeventhDay(run, &offers);
        ASSERT_TRUE(window);
        // A hidden button would still yield a position, and the click there would fail much later
        // with less to explain it.
        ASSERT_TRUE(window->collectDoubleButton->GetSceneObject().IsActiveInHierarchy()) << "doubling is on";
        const engine::Vec2 at = run.ScreenOf(window->collectDoubleButton);
        collectDouble = testsupport::InWindow(at.x, at.y, kHeight);
        rewards = window->Rewards;
        // The twin quits without collecting, so this is also the balance the real window holds
        // before its claim.
        before = GlobalLifetimeScope::Current()->Resolve<CurrencyService>().HardCurrency();
        run.Quit();
    }
    const auto log = dir / "kinloom.log";
    const auto mobile = data / sdk::EventLog::kFolder / "mobile.jsonl";
    const auto shots = testsupport::ShotsFolder("kinloom-seventh-day-window");
    testsupport::StartInWindow(session, {data, "", kSize, kSeed}, log, "loaded LobbyScene", std::chrono::seconds(2));
    // A fatal assertion inside a helper returns only from that helper; this stops the test as
    // well.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::WaitForLine(log, "[DailyReward] 6", std::chrono::seconds(30)));
    // The gift's opening, and the rewarded advertisement's load, which the stand-in answers at the next frame.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_TRUE(session.Screenshot(shots / "01_gift_opened.png"));
    ASSERT_TRUE(session.Click(collectDouble.x, collectDouble.y));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(session.Screenshot(shots / "02_advertisement.png"));
    // The game is another process here, so the claim is seen through the event it writes to the
    // data folder.
    ASSERT_TRUE(testsupport::WaitForLine(mobile, R"("double_daily_reward")", std::chrono::seconds(30)))
        << "the advertisement pays and the day is claimed doubled\n" << testsupport::ReadFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(session.Screenshot(shots / "03_doubled.png"));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_TRUE(session.Screenshot(shots / "04_lobby.png"));
    // The game must have exited before the data folder is checked, so that its last writes are in
    // it.
    ASSERT_TRUE(session.CloseWindow());
    EXPECT_EQ(session.WaitForExit(std::chrono::seconds(30)), 0) << testsupport::ReadFile(log);
    testsupport::ExpectSeventhDayDoubled(data, before, CoinsOf(rewards));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
