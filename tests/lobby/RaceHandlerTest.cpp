/*
 * Drives the race feature of the lobby end to end: a test boots a lobby, forces the current race
 * into a chosen state by writing its fields, calls the race handler or presses a window's button,
 * then steps frames until a window shows. What is checked afterwards is the race status, the
 * coins, the reported events and the windows left open. The fixture holds the state that the cases
 * share: the manual clock, the recorded analytics and the collected out-of-coins signals. Boot has
 * to come first in a test, since the other helpers resolve their services from the running app and
 * lobby. Several tests boot again for each table row, so that a row starts from its own settings
 * and an empty event list.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LobbyRebootFixture.h"
#include "analytics/AnalyticService.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceCooldownWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceProgressWindow.h"
#include "features/race/RaceResultWindow.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/util/DateTimeExtension.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1798365600;  // 2026-12-27 10:00 UTC
// One above the level 11 that the locked offer names, so a race is available. Put also uses it as
// the start level of a joined race.
constexpr int kLevel = 12;

// The lobby of a player at level 12 on a clock of the test's, with a race ready to join (the shipped price:
// 50 coins) and the race handler driven as the race button and the windows drive it.
class RaceHandlerTest : public lobbytest::LobbyRebootTest {
protected:
    RaceHandlerTest() { engine::Clock::SetGame(&clock); }
    // The clock is a member of this fixture, so the global pointer to it is dropped before the
    // member is destroyed.
    ~RaceHandlerTest() override { engine::Clock::SetGame(nullptr); }

    // Booted below the race's unlock, so no home popup offers it, then moved on to level 12.
    void Boot(const engine::Json& ads = {{"fill", "none"}}, const std::function<void()>& beforeBoot = {}) {
        // The callback sets the clock and the ads section before the caller's own beforeBoot, so
        // beforeBoot can still change what the boot is about to read, such as a config file.
        Reboot(5, true, [&] {
            engine::Clock::SetGame(&clock);
            sdk::SdkSettings::Current().SetSection("ads", ads);
            if (beforeBoot) beforeBoot();
        });
        // Events of an earlier Boot in the same test are dropped here, so Count starts from zero
        // for each table row. The outOfCoins list is not cleared here; a loop that reads it has to
        // do so itself.
        analytics.events.clear();
        Lobby()->Resolve<AnalyticService>().AddClient(&analytics);
        subscription = bus().Subscribe<OpenOutOfCoinsSignal>(
            [this](const OpenOutOfCoinsSignal& s) { outOfCoins.emplace_back(s.Missing, s.Placement); });
        Global().Resolve<ProgressService>().SetLevelNumber(kLevel, false);
        // The level was changed behind the race's back, so the refresh is what brings the race
        // from locked to Ready, which the next line demands.
        Service().RefreshRaceData();
        ASSERT_EQ(Race().GetRaceStatus(), RaceStatus::Ready);
        if (ads.value("fill", "") == "always") {
            // An advertisement needs some frames to load. Without this wait a join could find none
            // ready and take the path of the notice instead of the one under test.
            ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
        }
    }
    RaceService& Service() { return Global().Resolve<RaceService>(); }
    // Looked up anew on each call, because a refresh or a skip can put another race in place of
    // the current one. A reference kept across such a step may no longer mean the current race.
    RaceData& Race() { return Service().GetCurrentRace(); }
    RaceHandler& Handler() { return Lobby()->Resolve<RaceHandler>(); }
    int Coins() { return Global().Resolve<CurrencyService>().HardCurrency(); }
    // The service is given a difference, not a total: with 100 coins held, SetCoins(7) adds -93.
    void SetCoins(int coins) { Global().Resolve<CurrencyService>().AddHardCurrency(coins - Coins(), false); }
    int64_t Epoch() { return DateTimeExtension::ToEpoch(Clock::Now()); }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics.events) n += e.name == name;
        return n;
    }

    // The race window on screen, "AdInfo" for the advertisement notice, "" for none.
    std::string OnScreen() {
        // The notice is asked for first because it can be open on top of a race window that stays
        // open, as after a skip with no advertisement ready. The name returned is then "AdInfo",
        // not that of the window beneath.
        if (Root().AdInfoWindow()->IsOpen()) return "AdInfo";
        // The locked and the joinable offer are one window; its locked group tells them apart.
        if (Root().RaceOffer()->IsOpen()) return Root().RaceOffer()->Get()->lockedGroup->IsActiveSelf() ? "Locked" : "Offer";
        if (Root().RaceProgress()->IsOpen()) return "Progress";
        if (Root().RaceResult()->IsOpen()) return "Result";
        if (Root().RaceCooldown()->IsOpen()) return "Cooldown";
        return "";
    }
    // Returns at once if some window is already open, so a window left over from an earlier case
    // would be taken for the new one; CloseAll between cases prevents that. When the frames run
    // out the result is "", which is also how a case expects no window.
    std::string WaitForWindow(int frames = 60) {
        StepUntil([&] { return !OnScreen().empty(); }, frames);
        return OnScreen();
    }
    void CloseAll() {
        // Complete() takes the hide animation to its end at once, so no frames have to be stepped
        // for the fade. The notice below is switched off directly instead.
        if (Root().RaceOffer()->IsOpen()) Root().RaceOffer()->Get()->AnimateHide().Complete();
        if (Root().RaceProgress()->IsOpen()) Root().RaceProgress()->Get()->AnimateHide().Complete();
        if (Root().RaceResult()->IsOpen()) Root().RaceResult()->Get()->AnimateHide().Complete();
        if (Root().RaceCooldown()->IsOpen()) Root().RaceCooldown()->Get()->AnimateHide().Complete();
        if (Root().AdInfoWindow()->IsOpen()) Root().AdInfoWindow()->Get()->GetSceneObject().SetActive(false);
        Step();
    }

    // The race moved to a status: joined `ago` seconds back (0: not joined), ended or not.
    void Put(int64_t ago, bool ended = false, int levelsDone = 0) {
        RaceData& race = Race();
        race._isUnlocked = true;
        race._isEnded = ended;
        // The start is counted back from the test's clock: Put(60) gives a race joined a minute
        // ago. Zero is the mark of a race not joined.
        race.SetStartEpoch(ago > 0 ? Epoch() - ago : 0);
        race._startLevelNumber = ago > 0 ? kLevel : race._startLevelNumber;
        // The last completed level, counted from the start level inclusive: from level 12, 17
        // levels done give 28, and none done gives 11, the level before the start.
        race._playerLastCompleteLevel = race._startLevelNumber + levelsDone - 1;
        // A player with levels done is given a finishing time 60 seconds after the start, whatever
        // the number of levels; zero stands for no level completed.
        race._playerLastCompleteEpoch = levelsDone > 0 ? race._startEpoch + 60 : 0;
    }
    // Racers that stand still: one per entry, with that many levels done from the start.
    void Racers(const std::vector<int>& levels) {
        RaceData& race = Race();
        // Earlier racers are removed first, so the ranks depend on the given list alone.
        race._bots.clear();
        std::vector<std::string> ids;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string id = "racer_" + std::to_string(i);
            race.AddBots({id, levels[i], {}});
            ids.push_back(id);
        }
        race._playerId = "player";
        // The player goes to the front of the join order, ahead of racer_0, and is known by the
        // same id that _playerId holds.
        ids.insert(ids.begin(), "player");
        race.SetJoinOrderedIds(ids);
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    RecordingClient analytics;
    engine::Subscription subscription;
    // Each out-of-coins signal as the missing amount and the placement, in order of arrival.
    std::vector<std::pair<int, std::string>> outOfCoins;
};

TEST_F(RaceHandlerTest, EachStatusOpensItsWindow) {
    Boot();
    // The durations come from the booted race, so the cases below stay 10 seconds past each
    // boundary whatever the configuration says.
    const int duration = Race()._raceDuration;
    const int cooldown = Race()._cooldownDuration;
    // The rows run in order on a single boot. Each Put unlocks the race again and rewrites its
    // start and end, which undoes the row before it.
    struct Case {
        const char* what;
        std::function<void()> put;
        RaceStatus status;
        std::string window;
    } cases[] = {
        {"locked", [&] { Race()._isUnlocked = false; }, RaceStatus::Locked, "Locked"},
        {"ready", [&] { Put(0); }, RaceStatus::Ready, "Offer"},
        {"in progress", [&] { Put(60); }, RaceStatus::InProgress, "Progress"},
        {"finished", [&] { Put(duration + 10); }, RaceStatus::Finished, "Result"},
        {"in cooldown", [&] { Put(duration + 10, true); }, RaceStatus::InCooldown, "Cooldown"},
        {"over cooldown", [&] { Put(duration + cooldown + 10, true); }, RaceStatus::OverCooldown, "Cooldown"},
        {"none", [] {}, RaceStatus::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.put();
        // Cleared before each show, so a true value afterwards can only come from this one.
        Race()._isOffered = false;
        // The None row changes nothing, so the race is still over its cooldown from the row
        // before. Only the status handed to the handler is None, hence no check of the race's own
        // status.
        if (c.status != RaceStatus::None) {
            ASSERT_EQ(Race().GetRaceStatus(), c.status);
        }
        Handler().ShowWindowFor(c.status);
        EXPECT_EQ(WaitForWindow(), c.window);
        if (c.status == RaceStatus::Locked) {
            const std::string text = Root().RaceOffer()->Get()->lockedDesc->_uiText->GetText();
            EXPECT_NE(text.find(">level 11<"), std::string::npos) << text;
        }
        EXPECT_EQ(Race()._isOffered, c.window == "Locked" || c.window == "Offer") << "every show of the offer, the locked one too";
        CloseAll();
    }
}

TEST_F(RaceHandlerTest, TheButtonRefreshesTheRaceAndItsOfferUsesUpTheAutomaticOne) {
    Boot();
    Race()._isOffered = false;
    Handler().OnRaceButtonClicked();
    EXPECT_EQ(WaitForWindow(), "Offer");
    EXPECT_TRUE(Race()._isOffered);
    RaceOfferWindow& offer = *Root().RaceOffer()->Get();
    const std::string text = offer.unlockedDesc->_uiText->GetText();
    // The goal named is the last level of the race, both ends counted: from level 12 a race of 17
    // levels ends at 28.
    EXPECT_NE(text.find(">level " + std::to_string(kLevel + Race()._raceLevelCount - 1) + "<"), std::string::npos) << text;
    EXPECT_TRUE(offer.coinJoinButton->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(offer.coinCostText->GetText(), "50");
    CloseAll();

    // A race past its cooldown: the refresh puts a new race in its place first, so the button offers that one.
    Put(Race()._raceDuration + Race()._cooldownDuration + 10, true);
    ASSERT_EQ(Race().GetRaceStatus(), RaceStatus::OverCooldown);
    Handler().OnRaceButtonClicked();
    EXPECT_EQ(WaitForWindow(), "Offer");
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready);
    // A start of zero shows that the new race has been put in place but not joined.
    EXPECT_EQ(Race()._startEpoch, 0);
}

// Each row presses the offer's visible join button once; what it paid, joined and opened.
TEST_F(RaceHandlerTest, TheJoinPaysByTheRacesPriceAndJoinsOnlyWhenPaid) {
    const engine::Json noAds{{"fill", "none"}};
    // Builds ad settings in which an advertisement is always available, lasts no time and ends
    // with the one given outcome.
    auto adsThat = [](const char* outcome) {
        return engine::Json{{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {outcome}}}}};
    };
    struct Case {
        const char* what;
        PaymentType type;
        int coins;
        engine::Json ads;
        bool joined;
        // The signal the row expects: the missing coins and the placement, or nothing.
        std::optional<std::pair<int, std::string>> outOfCoins;
        bool adInfo;
        bool running = false;  // the race already runs when the join is pressed
    };
    const std::vector<Case> cases{
        {"free", PaymentType::None, 7, noAds, true, {}, false},
        {"coins, exactly the price", PaymentType::HardCurrency, 50, noAds, true, {}, false},
        {"coins, one short", PaymentType::HardCurrency, 49, noAds, false, std::pair<int, std::string>{1, "join_race"}, false},
        {"advertisement watched", PaymentType::Ads, 7, adsThat("ok"), true, {}, false},
        {"advertisement closed early", PaymentType::Ads, 7, adsThat("closed_early"), false, {}, false},
        {"advertisement failed", PaymentType::Ads, 7, adsThat("display_failed"), false, {}, false},
        {"no advertisement ready", PaymentType::Ads, 7, noAds, false, {}, true},
        {"a price kind the race does not take", PaymentType::TownCurrency, 7, noAds, false, {}, false},
        {"a race that no longer takes joins", PaymentType::HardCurrency, 50, noAds, false, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(c.ads);
        Race()._paymentType = c.type;
        // The rows that do not pay in coins start with 7 coins, so a charge made by mistake would
        // show in the balance.
        Race()._paymentCost = c.type == PaymentType::HardCurrency ? 50 : c.type == PaymentType::Ads ? 1 : 0;
        SetCoins(c.coins);
        Handler().ShowWindowFor(RaceStatus::Ready);
        ASSERT_EQ(WaitForWindow(), "Offer");
        Step(60);
        RaceOfferWindow& offer = *Root().RaceOffer()->Get();
        // The three flags add up as 0 or 1 each, so the sum is the number of join buttons on show.
        const int shown = offer.freeJoinButton->GetSceneObject().IsActiveSelf() + offer.coinJoinButton->GetSceneObject().IsActiveSelf() +
                          offer.adsJoinButton->GetSceneObject().IsActiveSelf();
        EXPECT_EQ(shown, c.type == PaymentType::TownCurrency ? 0 : 1) << "one join button per price kind";
        // The race starts only after its offer is on screen, so the handler meets a join that was
        // possible when the window opened and no longer is.
        if (c.running) Put(60);
        // Read after the Put above, so for the running race a second join would show as a changed
        // start. In the other rows it is the zero of a race not joined.
        const int64_t start = Race()._startEpoch;
        // The handler is called directly rather than through a button, because the row with the
        // unaccepted price kind has no visible button to press.
        Handler().OnRaceOfferJoinClicked();
        if (c.ads.value("fill", "") == "always") {
            ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
        }
        Step(2);
        EXPECT_EQ(Race()._startEpoch != start, c.joined);
        // Only a join paid in coins lowers the balance: 50 held leaves 0, while 49 held stays 49
        // and is reported as 1 missing.
        EXPECT_EQ(Coins(), c.coins - (c.joined && c.type == PaymentType::HardCurrency ? 50 : 0));
        EXPECT_EQ(outOfCoins.empty() ? std::nullopt : std::optional(outOfCoins.back()), c.outOfCoins);
        EXPECT_EQ(Root().AdInfoWindow()->IsOpen(), c.adInfo);
        EXPECT_EQ(Count("JoinRace"), c.joined ? 1 : 0);
        if (c.joined) {
            EXPECT_EQ(Service().JoinRaceCount(), 1) << "the first race joined";
            // The offer fades out first; only then the matchmaking opens.
            ASSERT_TRUE(StepUntil([&] { return Root().RaceProgress()->IsOpen(); }, 90));
            EXPECT_FALSE(Root().RaceOffer()->IsOpen());
        } else {
            // As many frames as a window is normally given to appear, so that a progress window
            // opened late would still be caught.
            Step(60);
            EXPECT_FALSE(Root().RaceProgress()->IsOpen());
            EXPECT_TRUE(Root().RaceOffer()->IsOpen()) << "the offer stays for another try";
        }
        // Boot leaves this list alone; without the clearing, the signal of the "one short" row
        // would be read again in the rows after it.
        outOfCoins.clear();
    }
}

// The shipped configuration without a race price: the race is free and the free button joins it.
TEST_F(RaceHandlerTest, AConfigurationWithoutARacePriceJoinsFree) {
    Boot({{"fill", "none"}}, [&] {
        // Runs inside the boot, before the configuration is read. The shipped file is only read;
        // the copy without the price goes into the test's own folder.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        // erase returns how many keys it removed, so this fails if the key is not there and the
        // test would otherwise prove nothing.
        ASSERT_TRUE(doc["models"]["General"][0].erase("RaceCost"));
        testsupport::WriteFile(dir.Path() / "game_config.json", doc.dump());
    });
    ASSERT_EQ(Race()._paymentType, PaymentType::None);
    const int coins = Coins();
    Handler().OnRaceButtonClicked();
    ASSERT_EQ(WaitForWindow(), "Offer");
    Step(60);
    RaceOfferWindow& offer = *Root().RaceOffer()->Get();
    ASSERT_TRUE(offer.freeJoinButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(offer.coinJoinButton->GetSceneObject().IsActiveSelf());
    // Pressed as a player would, which also covers the way from the button to the handler that the
    // table test above skips.
    offer.freeJoinButton->Press();
    Step(2);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Count("JoinRace"), 1);
    EXPECT_TRUE(StepUntil([&] { return Root().RaceProgress()->IsOpen(); }, 90));
}

TEST_F(RaceHandlerTest, TheResultPaysTheRanksRewardOnceAndReportsTheRace) {
    struct Case {
        const char* what;
        std::vector<int> racers;
        int playerLevels;
        int ago;  // 0: the race time is up
        int rank;
        const char* event;
    };
    const std::vector<Case> cases{
        {"second, all levels done", {17, 3, 1, 0}, 17, 600, 2, "FinishRace"},
        {"fourth of three rewards, time up", {9, 8, 7, 1}, 3, 0, 4, "RaceExpired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        RaceData& race = Race();
        ASSERT_EQ(race._raceLevelCount, 17);
        Racers(c.racers);
        Put(c.ago > 0 ? c.ago : race._raceDuration + 10, false, c.playerLevels);
        ASSERT_EQ(race.GetRaceStatus(), RaceStatus::Finished);
        ASSERT_EQ(race.GetPlayerRank(), c.rank);
        race._rewards.resize(3);  // a reward for ranks 1 to 3 only
        // A copy taken before the result is shown, so the expected payment does not depend on what
        // the handler does to the race.
        const std::vector<GameItem> rewards = race._rewards;
        const int coins = Coins();
        int hidden = 0;
        Handler().ShowRaceResult([&] { ++hidden; }).Forget();
        // Paid, ended and reported in the step itself, before the window is there.
        const int paid = c.rank <= 3 ? rewards[static_cast<size_t>(c.rank - 1)].HardCurrency() : 0;
        EXPECT_EQ(Coins() - coins, paid);
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
        ASSERT_EQ(Count(c.event), 1);
        const auto* sent = analytics.Last(c.event);
        EXPECT_EQ(sent->params.value("rank", 0), c.rank);
        if (c.rank > 3) {
            EXPECT_EQ(sent->params["itemReward"].value("hard_currency", -1), 0) << "an empty bag";
        }
        if (std::string(c.event) == "RaceExpired") {
            // The count is the last completed level less the start level: with 3 levels done from
            // 12 that is 14 - 12 = 2.
            EXPECT_EQ(sent->params.value("levelCount", -1), c.playerLevels - 1);
        } else {
            // The time runs up to the moment of the result, 600 seconds, and not to the player's
            // last level, which Put places 60 seconds after the start.
            EXPECT_EQ(sent->params.value("duration", -1), c.ago);
        }

        // Asked again while the first window loads: nothing more, and the caller goes on.
        int again = 0;
        // The race has already ended by now, so this call finds no finished race. Its callback
        // must still run at once, or a caller waiting on it would be stuck.
        Handler().ShowRaceResult([&] { ++again; }).Forget();
        EXPECT_EQ(again, 1);
        EXPECT_EQ(Coins() - coins, paid);

        ASSERT_EQ(WaitForWindow(), "Result");
        RaceResultWindow& window = *Root().RaceResult()->Get();
        const bool win = c.rank <= 3;
        EXPECT_EQ(window.winPopup->IsActiveSelf(), win);
        EXPECT_EQ(window.losePopup->IsActiveSelf(), !win);
        if (!win) {
            // The losing medals begin at rank 4, so rank 4 is index 0; the winning ones begin at
            // rank 1.
            EXPECT_TRUE(window.loseMedals[static_cast<size_t>(c.rank - 4)]->IsActiveSelf());
        } else {
            EXPECT_TRUE(window.winMedals[static_cast<size_t>(c.rank - 1)]->IsActiveSelf());
            EXPECT_TRUE(window.rewardItems[0]->GetSceneObject().IsActiveSelf());
            EXPECT_FALSE(window.rewardItems[1]->GetSceneObject().IsActiveSelf()) << "views past the reward";
        }
        window.AnimateHide().Complete();
        // The callback of the first call comes when its window is hidden, and only once in spite
        // of the second call.
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(Count("FinishRace") + Count("RaceExpired"), 1);
    }
}

// A copy of this run (forked) shows a finished race's result, which pays it and ends the race, and is killed at
// once. The next run, on what the killed one left on disk, holds the reward and has the race ended: its result
// pays nothing again.
TEST_F(RaceHandlerTest, ARunKilledRightAfterTheResultShowedKeepsTheRewardAndTheRaceEnded) {
    // In the fast style the child is forked from this very point and carries on with the lobby as
    // prepared. The threadsafe style would start the program again and rerun the test up to here.
    GTEST_FLAG_SET(death_test_style, "fast");
    Boot();
    Racers({17, 3, 1, 0});
    Put(600, false, 17);
    ASSERT_EQ(Race().GetRaceStatus(), RaceStatus::Finished);
    ASSERT_EQ(Race().GetPlayerRank(), 2);
    const int coins = Coins();
    const int paid = Race()._rewards.at(1).HardCurrency();
    ASSERT_GT(paid, 0);
    EXPECT_EXIT(
        {
            Handler().ShowRaceResult({}).Forget();
            if (WaitForWindow() != "Result" || Coins() != coins + paid) std::_Exit(3);
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The data folder as the kill left it; this run ends without writing over it.
    const std::filesystem::path left = dir / "left_by_the_kill";
    std::filesystem::create_directories(left);
    // The copy lies inside the folder being copied, so it has to be left out or it would be copied
    // into itself.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path() != left) std::filesystem::copy(entry.path(), left / entry.path().filename(), std::filesystem::copy_options::recursive);
    // What the child did in memory never reached this process, which still holds the race unpaid.
    // Whatever ending it writes to the folder is replaced by the files set aside before.
    headless_.End();
    for (const auto& entry : std::filesystem::directory_iterator(left))
        std::filesystem::copy(entry.path(), dir / entry.path().filename().string(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(left);

    // Boot is not used here, since this run has to go on from the files put back; so the second
    // argument is false where Boot passes true. The same clock is set again, which keeps the race
    // within its cooldown.
    Reboot(kLevel, false, [&] {
        engine::Clock::SetGame(&clock);
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "none"}});
    });
    EXPECT_EQ(Coins(), coins + paid);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown) << "the race ended";
    int hidden = 0;
    Handler().ShowRaceResult([&] { ++hidden; }).Forget();
    Step(60);
    // The callback comes even with no result to show, so whoever waits for it can go on.
    EXPECT_EQ(hidden, 1) << "nothing to show";
    EXPECT_EQ(Coins(), coins + paid) << "paid once";
}

TEST_F(RaceHandlerTest, TheSkipMakesANewRaceOnlyOnTheAdvertisementsReward) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "advertisement ready" : "none ready");
        Boot(ready ? engine::Json{{"fill", "always"}, {"duration_s", 0}} : engine::Json{{"fill", "none"}});
        // Ended, and 10 seconds past the race time, so the cooldown is still running and a new
        // race can come only from the skip.
        Put(Race()._raceDuration + 10, true);
        Handler().ShowWindowFor(RaceStatus::InCooldown);
        ASSERT_EQ(WaitForWindow(), "Cooldown");
        Step(60);
        Root().RaceCooldown()->Get()->skipButton->Press();
        if (ready) {
            ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
        }
        Step(60);
        // Without an advertisement the race stays in its cooldown, its window stays open and the
        // notice appears; with the reward a new race is ready and the window is gone.
        EXPECT_EQ(Race().GetRaceStatus(), ready ? RaceStatus::Ready : RaceStatus::InCooldown);
        EXPECT_EQ(Root().RaceCooldown()->IsOpen(), !ready);
        EXPECT_EQ(Root().AdInfoWindow()->IsOpen(), !ready);
        EXPECT_EQ(Count("SkipRaceCooldown"), ready ? 1 : 0);
        if (ready) {
            EXPECT_EQ(analytics.Last("SkipRaceCooldown")->params.value("joinCount", -1), Service().JoinRaceCount());
        }
    }
}

}  // namespace
