/*
 * Checks that the daily reward follows the session's offer, pays once per period and is saved,
 * first headlessly and then in a real window. A first start prepares the data folder, and later
 * starts reuse it, so claims pass from one to the next through the saved preferences. Those are
 * read between runs, after the game has quit. The headless test moves the game's clock forward,
 * while the window test moves the saved claim time back, because the game it launches is watched
 * from outside through its log files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/CurrencyService.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyRewardWindow.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "lobby/UIRoot.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferFixture.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

using testsupport::WaitForLine;

// The twin and the window game must share this seed and the size below, or the positions found in
// one would not fit the other.
constexpr uint64_t kSeed = 20261227;
constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kSize = "540x960";

using testsupport::LobbyReady;
using testsupport::LobbyRoot;
// Polled from the first steps of a start, so a system that is absent or not yet initialized counts
// as no offer.
BaseOfferPopup* OfferOnScreen() {
    auto* system = engine::Engine::CurrentModule<LiveOpsSystem>();
    return system && system->IsInitialized() ? system->Find<OfferPopupService>().CurrentPopup() : nullptr;
}
DailyRewardWindow* RewardOnScreen() {
    UIRoot* root = LobbyRoot();
    return root && root->DailyReward()->IsOpen() ? root->DailyReward()->Get() : nullptr;
}
// Buttons are told apart by their object's name; the first "Close" wins, and an empty reference
// means there is none.
engine::Ref<engine::ui::Button> CloseOf(BaseOfferPopup& popup) {
    for (auto* b : popup.GetSceneObject().GetComponentsInChildren<engine::ui::Button>())
        if (b->GetSceneObject().GetName() == "Close") return b;
    return {};
}
// Reads the file on disk, so it shows what a run has saved, not what a live run holds in memory.
engine::Json Prefs(const std::filesystem::path& data) {
    return engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
}

// A data folder past level 1 whose lobby has been seen once (the daily reward's first start), with a
// "SessionStart" offer in its configuration.
void PrepareData(const std::filesystem::path& data) {
    testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2})");
    testsupport::WriteOfferConfig(data / "game_config.json", {"SessionStart"});
    menutest::OldRoadRun first(data, "", kSize, kSeed);
    ASSERT_TRUE(first.StepUntil(LobbyReady, 60 * 30));
    first.Step(60);
    // The name check covers presence too: with no popup the left side is empty and the comparison
    // fails.
    ASSERT_EQ(OfferOnScreen() ? OfferOnScreen()->GetSceneObject().GetName() : "", "OfferPopup tlo_SessionStart");
    ASSERT_EQ(RewardOnScreen(), nullptr) << "the first reward waits 8 hours";
    first.Quit();
}

// A start `hoursLater` after the first one: the offer is closed with its button; then whether the daily reward
// shows, collected with its button when it does.
bool StartAndCollect(const std::filesystem::path& data, float hoursLater, std::vector<SimpleGameItem>* collected = nullptr) {
    menutest::OldRoadRun run(data, "", kSize, kSeed);
    // The shift is set before the first step, so the lobby already opens at the later hour. It
    // counts from the first start in each call and does not add up over calls.
    LiveOpsClock::AddCheatHours(hoursLater);
    EXPECT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
    EXPECT_TRUE(run.StepUntil([] { return OfferOnScreen() != nullptr; }, 120)) << "the session's offer first";
    if (BaseOfferPopup* offer = OfferOnScreen()) run.Tap(run.ScreenOf(CloseOf(*offer)));
    // Running out of steps is a valid answer here, not a failure: it is how the caller learns that
    // no reward was due.
    const bool offered = run.StepUntil([] { return RewardOnScreen() != nullptr; }, 120);
    if (offered) {
        DailyRewardWindow* window = RewardOnScreen();
        run.Step(70);
        // Copied before the tap, while the window is still open with the day's rewards.
        if (collected) *collected = window->Rewards;
        run.Tap(run.ScreenOf(window->collectButton));
        EXPECT_TRUE(run.StepUntil([] { return RewardOnScreen() == nullptr; }, 120)) << "the window hides after its claim";
    }
    // Leaves time for a late popup to appear, so the two checks below do not pass merely by
    // looking too early.
    run.Step(120);
    EXPECT_EQ(OfferOnScreen(), nullptr) << "nothing follows";
    EXPECT_EQ(RewardOnScreen(), nullptr);
    run.Quit();
    return offered;
}

// Sums over all coin entries: 50 coins, 2 hammers and 25 coins give 75.
int CoinsOf(const std::vector<SimpleGameItem>& items) {
    int coins = 0;
    for (const auto& i : items)
        if (i.Type == GameItemType::Coin) coins += i.Count;
    return coins;
}

// Headless, with a scripted pointer: 8 hours after the first start the session's offer and then the daily
// reward show; Collect pays the day's coins; the same day offers no second reward, 22 hours later it does.
TEST(NewerGenerationHomePopupsTest, TheDailyRewardIsCollectedAfterTheSessionOfferOncePerPeriod) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    PrepareData(data);
    if (HasFatalFailure()) return;
    const int coins = Prefs(data).value("PrefKey_HardCurrency", -1);

    std::vector<SimpleGameItem> rewards;
    ASSERT_TRUE(StartAndCollect(data, 8, &rewards));
    // Without this, a reward holding no coins would let the balance check below pass on an
    // unchanged balance.
    ASSERT_GT(CoinsOf(rewards), 0);
    engine::Json prefs = Prefs(data);
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), coins + CoinsOf(rewards));
    EXPECT_EQ(prefs.value("PrefKey_DailyReward_ClaimCount", 0), 1);

    EXPECT_FALSE(StartAndCollect(data, 8.5f)) << "the same day";
    // The claim was made at hour 8, so this start at hour 30.5 comes 22.5 hours after it, while
    // the one before came half an hour after.
    EXPECT_TRUE(StartAndCollect(data, 8 + 22.5f)) << "22 hours after the claim";
    EXPECT_EQ(Prefs(data).value("PrefKey_DailyReward_ClaimCount", 0), 2);
}

struct WindowPoint {
    int x = 0, y = 0;
};
// Rounds to whole pixels and flips the y axis, as the window counts from the top: (270.6, 100.4)
// becomes (271, 860) at a height of 960.
WindowPoint InWindow(engine::Vec2 screen) { return {static_cast<int>(screen.x + 0.5f), kHeight - static_cast<int>(screen.y + 0.5f)}; }

// The last claim moved back: the clock of the data folder's next start is `hours` later.
void ClaimedHoursAgo(const std::filesystem::path& data, int hours) {
    engine::Json prefs = Prefs(data);
    // The timestamp is in seconds, so 8 hours take off 28800. The other preferences are written
    // back as they were read.
    prefs["PrefKey_DailyReward_LastClaimTimestamp"] = prefs.value("PrefKey_DailyReward_LastClaimTimestamp", 0) - hours * 3600;
    testsupport::WriteFile(data / engine::Prefs::kFileName, prefs.dump());
}

// The same in a real window under Xvfb: the offer's close and the reward's Collect pressed where a headless
// twin of the same start found them.
TEST(NewerGenerationHomePopupsTest, TheDailyRewardIsCollectedInARealWindow) {
    testsupport::WindowSession session(kWidth, kHeight);
    if (!session.Ok()) GTEST_SKIP() << "no virtual display: " << session.SkipReason();
    testsupport::TempDir dir;
    const auto data = dir / "data", twin = dir / "twin";
    PrepareData(data);
    if (HasFatalFailure()) return;
    ClaimedHoursAgo(data, 8);
    // Copied after the claim time is moved, so both folders have a reward due, and before the twin
    // runs, whose claim would otherwise use up the one in `data`.
    std::filesystem::copy(data, twin, std::filesystem::copy_options::recursive);
    WindowPoint close, collect;
    {
        menutest::OldRoadRun run(twin, "", kSize, kSeed);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(run.StepUntil([] { return OfferOnScreen() != nullptr; }, 120));
        close = InWindow(run.ScreenOf(CloseOf(*OfferOnScreen())));
        // The twin really closes the offer, because the reward's button can be located only once
        // its window has opened.
        run.Tap(run.ScreenOf(CloseOf(*OfferOnScreen())));
        ASSERT_TRUE(run.StepUntil([] { return RewardOnScreen() != nullptr; }, 120));
        run.Step(70);
        collect = InWindow(run.ScreenOf(RewardOnScreen()->collectButton));
        run.Quit();
    }
    const int coins = Prefs(data).value("PrefKey_HardCurrency", -1);
    const auto log = dir / "kinloom.log";
    const auto mobile = data / sdk::EventLog::kFolder / "mobile.jsonl";
    const auto shots = testsupport::ShotsFolder("kinloom-home-popups-window");
    testsupport::StartInWindow(session, {data, "", kSize, kSeed}, log, "loaded LobbyScene", 4s);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(session.Screenshot(shots / "01_offer.png"));
    ASSERT_TRUE(session.Click(close.x, close.y));
    // The log line is the sign that the reward has come; a fixed wait could be too short on a slow
    // machine.
    ASSERT_TRUE(WaitForLine(log, "[DailyReward] ", 90s)) << "the daily reward follows the offer";
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(session.Screenshot(shots / "02_daily_reward.png"));
    ASSERT_TRUE(session.Click(collect.x, collect.y));
    ASSERT_TRUE(WaitForLine(mobile, R"("collect_daily_reward")", 30s)) << "Collect claims the day";
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(session.Screenshot(shots / "03_lobby.png"));
    ASSERT_TRUE(session.CloseWindow());
    // The game must have exited before its preferences are read below; on a bad exit code its log
    // becomes the failure message.
    EXPECT_EQ(session.WaitForExit(30s), 0) << testsupport::ReadFile(log);
    const engine::Json prefs = Prefs(data);
    EXPECT_EQ(prefs.value("PrefKey_DailyReward_ClaimCount", 0), 1);
    // The rewards themselves are not read in this test, so a grown balance is checked instead of
    // an exact sum.
    EXPECT_GT(prefs.value("PrefKey_HardCurrency", -1), coins);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
