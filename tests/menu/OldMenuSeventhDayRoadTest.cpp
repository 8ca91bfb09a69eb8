/*
 * Plays the seventh-day reward from the menu through the claim, the opened gift and the doubled
 * collect, then checks the saved result. SeventhDayPopup brings a run to the popup and GiftOpened
 * tells when the second choice can be made. The first test does it all headlessly and follows the
 * menu's counter at every step. The second uses a headless twin only to learn the press points and
 * expected amounts, then clicks those points in a real window, where it can follow the game only
 * through log files, waits and screenshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Lifetime.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyRewardItem.h"
#include "features/challenges/DailyRewardPopup.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "menu/MainMenuManager.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/SeventhDay.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowTest.h"

using namespace kinloom;
using namespace std::chrono_literals;

namespace {

// Shared by the twin and the window game, so that points found in one hold in the other.
constexpr uint64_t kSeed = 20261229;

// Null covers a missing menu, a missing popup and a hidden one alike, so waits can use it both for
// appearing and for going away.
DailyRewardPopup* PopupOnScreen(menutest::OldRoadRun& run) {
    auto* menu = run.Find<MainMenuManager>();
    return menu && menu->_dailyRewardPopup && menu->_dailyRewardPopup->IsShow() ? menu->_dailyRewardPopup.Get() : nullptr;
}

// The popup swaps its buttons by scaling them, so a scale near zero means the button is gone.
float ScaleOf(const engine::Ref<engine::ui::Button>& b) { return b->GetSceneObject().GetTransform().GetLocalScale().x; }

// Runs up to the old menu's seventh-day popup, shown with its claim button and an advertisement loaded.
// The offers closed on the way are noted in `offers` when given.
DailyRewardPopup* SeventhDayPopup(menutest::OldRoadRun& run, std::vector<testsupport::ClosedOffer>* offers = nullptr) {
    // EXPECT lets the function go on after a failure, as ASSERT cannot be used where a value is
    // returned; callers must check the result for null.
    EXPECT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "a player past level 1 starts on the menu";
    EXPECT_TRUE(testsupport::StepUntilPastOffers(run, [&] { return PopupOnScreen(run) != nullptr; }, 600, offers)) << "the seventh day is due";
    DailyRewardPopup* popup = PopupOnScreen(run);
    if (!popup) return nullptr;
    // Days count from zero, so 6 is the seventh, the same index GiftOpened uses in _items.
    EXPECT_EQ(popup->DayIndex, 6);
    EXPECT_TRUE(run.StepUntil([&] { return popup->_canvasGroup->GetAlpha() > 0.99f && menutest::OldRoadRun::IsShown(popup->_claimButton); }, 300));
    run.Step(30);
    EXPECT_TRUE(run.StepUntil([] { return testsupport::RewardedLoaded(); }, 600)) << "the game loads a rewarded advertisement";
    return popup;
}

// The claim opens the gift: the rewards grown in its place, the collect buttons swapped in for the claim button.
bool GiftOpened(const DailyRewardPopup& popup) {
    // A reference cast throws std::bad_cast if the seventh item is of another type, rather than
    // giving null.
    auto& gift = dynamic_cast<SpecialDailyRewardItem&>(*popup._items[6]);
    // All parts must hold at once, so a half-played animation does not count; the 0.99 and 0.01
    // limits leave room for scales that do not end exactly on 1 or 0.
    return gift.ItemState == DailyRewardItemState::ActiveCollectable && gift.rewardParent->GetTransform().GetLocalScale().x > 0.99f &&
           gift.giftParent->GetTransform().GetLocalScale().x < 0.01f && ScaleOf(popup._claimButton) < 0.01f &&
           menutest::OldRoadRun::IsShown(popup._button) && menutest::OldRoadRun::IsShown(popup._doubleButton);
}

// Headless, by taps: the claim button opens the seventh day's gift, and the doubled collect after the
// advertisement pays twice its coins into the menu's counter, which counts up to them.
TEST(OldMenuSeventhDayRoadTest, TheClaimOpensTheGiftAndTheDoubledCollectPaysTwice) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    testsupport::PrepareSeventhDay(data);
    // Declared outside the block because the saved data is checked against them after the run has
    // ended.
    int before = -1, coins = 0;
    {
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
        DailyRewardPopup* shown = SeventhDayPopup(run);
        ASSERT_TRUE(shown);
        DailyRewardPopup& popup = *shown;
        bool claimed = false;
        // Declared after claimed, which the callback captures by reference, so it is destroyed
        // first.
        engine::Lifetime owner;
        popup.ClaimCallback.Add(owner, [&] { claimed = true; });
        EXPECT_FALSE(menutest::OldRoadRun::IsShown(popup._button)) << "only the claim button before the gift opens";
        ASSERT_TRUE(run.TapWhenShown(popup._claimButton));
        EXPECT_TRUE(claimed);
        EXPECT_FALSE(popup._claimButton->GetInteractable());
        ASSERT_TRUE(run.StepUntil([&] { return GiftOpened(popup); }, 60 * 5)) << "the gift opens";

        coins = popup.Reward.HardCurrency();
        ASSERT_GT(coins, 0);
        GameCurrencyManager& wallet = *GameManager::Current()->CurrencyManager();
        // Read after the claim but before the collect, so it is the balance the doubled reward is
        // added to: 100 held and a gift of 50 must end at 200.
        before = wallet.HardCurrency();
        CurrencyView& counter = *run.Find<MainMenuManager>()->_hardCurrencyView;
        ASSERT_TRUE(run.TapWhenShown(popup._doubleButton));
        engine::Transform& flying = *popup._rewardAnimUtil->_hardCurrencyExploder->_parentTransform;
        // The value -1 marks that no coin has been seen yet.
        int lowest = counter.CurrentValue(), highest = lowest, atFirstCoin = -1;
        auto track = [&] {
            lowest = std::min(lowest, counter.CurrentValue());
            highest = std::max(highest, counter.CurrentValue());
            for (engine::Transform* icon : flying.Children())
                if (atFirstCoin < 0 && icon->GetLocalScale().x > 0.01f) atFirstCoin = counter.CurrentValue();
        };
        // Tracking runs inside the condition so that passing values are caught on each check; the
        // alpha is tested too, as the popup may stop counting as shown before it has faded out.
        ASSERT_TRUE(run.StepUntil([&] { track(); return PopupOnScreen(run) == nullptr && popup._canvasGroup->GetAlpha() < 0.01f; }, 60 * 15))
            << "the advertisement pays, the popup hides";
        run.Step(60);
        EXPECT_EQ(wallet.HardCurrency(), before + 2 * coins);
        // With 100 held and 50 in the gift, a brief dip to 0 or an overshoot to 210 fails here
        // even if the counter settles on 200.
        EXPECT_EQ(lowest, before) << "the counter starts from the balance before the grant";
        EXPECT_EQ(atFirstCoin, before) << "and counts only as the coins land";
        EXPECT_EQ(highest, before + 2 * coins);
        EXPECT_EQ(counter.CurrentValue(), before + 2 * coins);
        run.Quit();
    }
    testsupport::ExpectSeventhDayDoubled(data, before, coins);
}

using OldMenuSeventhDayWindowTest = testsupport::WindowTest;

// In a real window under Xvfb: the claim button and the double, pressed where a headless twin of the same start
// found them; the advertisement plays and the coins fly into the menu's counter.
TEST_F(OldMenuSeventhDayWindowTest, TheClaimOpensTheGiftAndTheDoubledCollectPaysTwice) {
    const auto config = OldConfig();
    const auto twin = dir / "twin";
    testsupport::PrepareSeventhDay(data);
    // The twin claims the reward on its own copy, leaving it still claimable in data for the
    // window game.
    std::filesystem::copy(data, twin, std::filesystem::copy_options::recursive);
    testsupport::WindowPoint claim, doubled;
    // Filled by the twin, so the window game can close the same offers on its way to the popup.
    std::vector<testsupport::ClosedOffer> offers;
    int before = -1, coins = 0;
    {
        menutest::OldRoadRun run(twin, config, Size(), kSeed);
        DailyRewardPopup* popup = SeventhDayPopup(run, &offers);
        ASSERT_TRUE(popup);
        // Taken before the tap, because the claim button shrinks away once the gift opens.
        claim = testsupport::InWindow(run.ScreenOf(popup->_claimButton), height);
        ASSERT_TRUE(run.TapWhenShown(popup->_claimButton));
        ASSERT_TRUE(run.StepUntil([&] { return GiftOpened(*popup); }, 60 * 5));
        // The doubled collect is only measured, never pressed, in the twin; its place can be read
        // only after it has been swapped in.
        doubled = testsupport::InWindow(run.ScreenOf(popup->_doubleButton), height);
        coins = popup->Reward.HardCurrency();
        before = GameManager::Current()->CurrencyManager()->HardCurrency();
        run.Quit();
    }
    const auto shots = testsupport::ShotsFolder("kinloom-old-seventh-day-window");
    const auto mobile = Mobile();
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene");
    // A failed ASSERT inside the helper returns only from the helper, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
    // The 6 is the zero-based day index again; the pause after the line gives the popup time to
    // appear before the click.
    ASSERT_TRUE(testsupport::WaitForLine(log, "[DailyReward] 6", 30s));
    std::this_thread::sleep_for(3s);
    Shot(shots, "01_day7_claim.png", 50);
    ASSERT_TRUE(session.Click(claim.x, claim.y));
    std::this_thread::sleep_for(3s);
    Shot(shots, "02_gift_opened.png", 50);
    ASSERT_TRUE(session.Click(doubled.x, doubled.y));
    std::this_thread::sleep_for(400ms);
    Shot(shots, "03_advertisement.png");
    ASSERT_TRUE(testsupport::WaitForLine(mobile, R"("double_daily_reward")", 30s)) << "the advertisement pays\n" << testsupport::ReadFile(log);
    // The advertisement closes, the doubled amount punches in, the coins fly: a short series, as the moment
    // each is on screen depends on the machine's speed.
    for (int i = 10; i <= 24; ++i) {
        // Fifteen shots at 250 ms cover at least 3.75 seconds; counting from 10 keeps the file
        // names in order when sorted.
        std::this_thread::sleep_for(250ms);
        Shot(shots, "04_collect_" + std::to_string(i) + ".png");
    }
    std::this_thread::sleep_for(2s);
    Shot(shots, "05_menu.png", 50);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // The amounts come from the twin, so this also relies on both games having started from the
    // same data.
    testsupport::ExpectSeventhDayDoubled(data, before, coins);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
