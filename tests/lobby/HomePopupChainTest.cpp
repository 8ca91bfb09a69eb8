#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LobbyRebootFixture.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/HomePopupData.h"
#include "app/LoadingTransition.h"
#include "app/ProductService.h"
#include "app/RaceService.h"
#include "app/RuntimeData.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengeOfferWindow.h"
#include "features/challenges/DailyRewardWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceResultWindow.h"
#include "foundation/util/DateTimeExtension.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/NoAdsService.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "lobby/MainSceneFlowHandler.h"
#include "support/OfferFixture.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1798365600;  // 2026-12-27 10:00 UTC
constexpr const char* kLastClaimKey = "PrefKey_DailyReward_LastClaimTimestamp";

// The newer lobby on a clock of the test's, with fixture offers per placement. The popups on screen are named
// by what shows them: "Offer <placement>" for the offer service, else the window.
class HomePopupChainTest : public lobbytest::LobbyRebootTest {
protected:
    HomePopupChainTest() { engine::Clock::SetGame(&clock); }
    void TearDown() override {
        LobbyTest::TearDown();
        engine::Clock::SetGame(nullptr);
    }

    // A player whose first login is long past (so interstitials are unlocked from level 6).
    // A new player's first start (a player whose first login is long past, so interstitials unlock at
    // level 6), with fixture offers for `placements`; `beforeBoot` changes the data before the start.
    void Boot(int level, const std::vector<std::string>& placements, const std::function<void()>& beforeBoot = {},
              const std::function<void()>& eachFrame = {}) {
        Reboot(level, true, [&] {
            testsupport::WriteOfferConfig(dir / "game_config.json", placements);
            FirstLoginLongAgo();
            if (beforeBoot) beforeBoot();
        }, eachFrame);
    }
    // The next start on the same data folder.
    void Relaunch(int level) { Reboot(level, false, [&] { FirstLoginLongAgo(); }); }
    // The run's clock is the test's (an ended run sets it back to the system's).
    void FirstLoginLongAgo() {
        engine::Clock::SetGame(&clock);
        engine::Prefs::Current().SetString("first_login_time", std::to_string(kNow - 30 * 86400));
    }
    MainSceneFlowHandler& Flow() { return Lobby()->Resolve<MainSceneFlowHandler>(); }
    OfferPopupService& Offers() { return LiveOpsSystem::Get<OfferPopupService>(); }
    // Temporary no-ads for `days`, in the wallet's record and the live-ops profile.
    void GrantTemporaryNoAds(int days) {
        Global().Resolve<CurrencyService>().AddCurrency(SimpleGameItem(GameItemType::TemporaryNoAds, days));
    }
    RaceData& Race() { return Global().Resolve<RaceService>().GetCurrentRace(); }
    int Coins() { return Global().Resolve<CurrencyService>().HardCurrency(); }
    // The daily reward claimable: the last claim a day ago.
    void MakeClaimable() { engine::Prefs::Current().SetInt(kLastClaimKey, static_cast<int>(LocalEpoch() - 86400)); }
    int64_t LocalEpoch() { return DateTimeExtension::ToEpoch(Clock::Now()); }
    // A finished race that the player won in one second.
    void FinishRace() {
        RaceData& race = Race();
        race._isUnlocked = true;
        race._startEpoch = LocalEpoch() - race._raceDuration - 10;
        race._playerLastCompleteLevel = race.LastLevelNumber();
        race._playerLastCompleteEpoch = race._startEpoch + 1;
        ASSERT_EQ(race.GetRaceStatus(), RaceStatus::Finished);
    }

    std::string OnScreen() {
        if (auto* popup = Offers().CurrentPopup()) {
            const std::string name = popup->GetSceneObject().GetName();  // "OfferPopup tlo_<placement>"
            return "Offer " + name.substr(name.find("tlo_") + 4);
        }
        if (Root().DailyReward()->IsOpen()) return "DailyReward";
        if (Root().RaceOffer()->IsOpen()) return "RaceOffer";
        if (Root().RaceResult()->IsOpen()) return "RaceResult";
        if (Root().DailyChallengeOffer()->IsOpen()) return "DailyChallengeOffer";
        return "";
    }
    // Closes what is on screen as the player would (the daily reward by collecting it).
    void CloseIt() {
        if (Offers().CurrentPopup()) Offers().DestroyCurrentPopup();
        else if (Root().DailyReward()->IsOpen()) Root().DailyReward()->Get()->collectButton->Press();
        else if (Root().RaceOffer()->IsOpen()) Root().RaceOffer()->Get()->closeButton->Press();
        else if (Root().RaceResult()->IsOpen()) Root().RaceResult()->Get()->AnimateHide();
        else if (Root().DailyChallengeOffer()->IsOpen()) Root().DailyChallengeOffer()->Get()->_closeButton->Press();
    }
    // Each popup of the run in turn, closed once it has shown, until none follows.
    std::vector<std::string> Run() {
        std::vector<std::string> shown;
        for (int i = 0; i < 10; ++i) {
            if (!StepUntil([&] { return !OnScreen().empty(); }, 90)) break;
            shown.push_back(OnScreen());
            CloseIt();
            StepUntil([&] { return OnScreen() != shown.back(); }, 120);
        }
        return shown;
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
};

using Popups = std::vector<std::string>;

// The offers among them (the daily reward comes back as the days go by).
Popups OffersOf(Popups shown) {
    std::erase_if(shown, [](const std::string& p) { return p.rfind("Offer ", 0) != 0; });
    return shown;
}

// Each row a first lobby of a run; what shows, in order. A second run right after it shows nothing again.
TEST_F(HomePopupChainTest, TheDuePopupsShowOneAtATimeInTheirOrder) {
    struct Case {
        const char* name;
        int level;
        std::vector<std::string> placements;
        bool claimable, finished;
        Popups expected;
    };
    const std::vector<Case> cases{
        {"session offers, then no-ads", 3 + 4, {"SessionStart", "SessionStartNoAds"}, false, false,
         {"Offer SessionStart", "Offer SessionStartNoAds"}},
        {"offers, daily reward, race offer", 12, {"SessionStart"}, true, false, {"Offer SessionStart", "DailyReward", "RaceOffer"}},
        {"no offers to show: the next check", 12, {}, true, false, {"DailyReward", "RaceOffer"}},
        {"a finished race", 12, {}, false, true, {"RaceResult"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.level, c.placements, [&] {
            if (c.claimable) MakeClaimable();
        });
        const int coins = Coins();
        if (c.finished) {
            Popups none = Run();  // the race of a new player is still to be offered
            FinishRace();
            Ask(Type::Play);
        }
        EXPECT_EQ(Run(), c.expected);
        EXPECT_TRUE(Flow().ShownHomePopupIds().empty()) << "the run is over";
        Ask(Type::Play);
        EXPECT_EQ(Run(), Popups{}) << "nothing is due a second time";
        if (c.level >= 12) {
            EXPECT_TRUE(Race()._isOffered);
        }
        if (c.finished) {
            EXPECT_EQ(Coins() - coins, Race()._rewards.empty() ? 0 : Race()._rewards[0].HardCurrency()) << "granted once";
            EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
        }
    }
}

// The lobby is built behind the loading screen: its first popups, offers and windows alike, wait until the
// screen has gone, so none opens unseen beneath it; then they show as usual.
TEST_F(HomePopupChainTest, TheFirstPopupsWaitForTheLoadingScreenToGo) {
    int framesUnderLoading = 0;
    Boot(7, {"SessionStart"}, [&] { MakeClaimable(); }, [&] {
        auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
        auto* flow = Lobby() ? Lobby()->TryResolve<MainSceneFlowHandler>() : nullptr;
        const bool popup = (offers && (offers->IsRequestRunning() || offers->IsPopupVisible())) ||
                           (flow && !flow->ShownHomePopupIds().empty());
        if (popup && Global().Resolve<LoadingTransition>().AnyActive()) ++framesUnderLoading;
    });
    EXPECT_EQ(framesUnderLoading, 0);
    EXPECT_EQ(Run(), (Popups{"Offer SessionStart", "DailyReward"}));
}

// The race offer is saved as offered, so a new start does not offer it again.
TEST_F(HomePopupChainTest, AnOfferedRaceIsNotOfferedAfterARestart) {
    Boot(12, {});
    EXPECT_EQ(Run(), Popups{"RaceOffer"});
    Relaunch(12);
    EXPECT_EQ(Run(), Popups{});
}

// The daily-challenge offer comes only in a run where nothing else showed, and once per application run.
TEST_F(HomePopupChainTest, TheDailyChallengeOfferShowsAloneAndOncePerRun) {
    Boot(9, {});
    EXPECT_EQ(Run(), Popups{}) << "no levels played in this run yet";
    Global().Resolve<ProgressService>().SetLevelNumber(12, false);
    Race()._isUnlocked = false;  // no race offer in the way
    clock.Advance(engine::TimeSpan::FromHours(9));  // the first daily reward opens 8 hours after the first start
    Ask(Type::Play);
    EXPECT_EQ(Run(), Popups{"DailyReward"}) << "a run with another popup has no daily-challenge offer";
    Ask(Type::Play);
    EXPECT_EQ(Run(), Popups{"DailyChallengeOffer"});
    Ask(Type::Play);
    EXPECT_EQ(Run(), Popups{}) << "once per application run";
}

// Showing the play section while a popup is open: every check finds it shown and the run ends; the popup's
// close goes on with the chain.
TEST_F(HomePopupChainTest, ThePlaySectionShownDuringAPopupWaitsForItsClose) {
    engine::LogCapture log;
    Boot(7, {"SessionStart"}, [&] { MakeClaimable(); });
    ASSERT_TRUE(StepUntil([&] { return OnScreen() == "Offer SessionStart"; }, 90));
    Ask(Type::Play);
    Step();
    EXPECT_TRUE(Flow().ShownHomePopupIds().empty());
    EXPECT_EQ(OnScreen(), "Offer SessionStart");
    CloseIt();
    ASSERT_TRUE(StepUntil([&] { return OnScreen() == "DailyReward"; }, 60));
    EXPECT_EQ(log.Count("[DailyReward] 0 "), 1) << "day index and number of rewards";
    EXPECT_EQ(Flow().ShownHomePopupIds(), (std::vector<int>{400}));
}

// A second step while the race result's window is still loading must not start the result again: it grants
// its reward before the window opens.
TEST_F(HomePopupChainTest, ARaceResultStillLoadingIsNotStartedTwice) {
    Boot(12, {});
    Run();  // the race offer
    FinishRace();
    const int coins = Coins();
    const int reward = Race()._rewards.at(0).HardCurrency();
    ASSERT_GT(reward, 0);
    Ask(Type::Play);
    ASSERT_TRUE(Root().RaceResult()->IsLoading()) << "the window is made on first use";
    Ask(Type::Play);
    EXPECT_EQ(Coins() - coins, reward);
    EXPECT_EQ(Run(), Popups{"RaceResult"});
    EXPECT_EQ(Coins() - coins, reward) << "once";
}

// A window the registry cannot make is logged and ends the run, so the next one starts with an empty list;
// the race result's reward, granted before its window, is not granted again by a later run.
TEST_F(HomePopupChainTest, AWindowThatCannotBeMadeEndsTheRunAndGrantsNothingTwice) {
    struct Case {
        const char* key;
        bool claimable, finished;
    };
    for (const Case& c : {Case{DailyRewardWindow::Key, true, false}, Case{RaceResultWindow::Key, false, true}}) {
        SCOPED_TRACE(c.key);
        engine::LogCapture log;
        Boot(12, {}, [&] {
            GetEngine().GetRegistry().AddWindow({.key = c.key, .build = [](engine::SceneObject&) {}});
            if (c.claimable) MakeClaimable();
        });
        if (c.finished) {
            EXPECT_EQ(Run(), Popups{"RaceOffer"});
            FinishRace();
        }
        const int coins = Coins();
        const int claims = engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0);
        const int reward = c.finished ? Race()._rewards.at(0).HardCurrency() : 0;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            if (c.finished || run > 0) Ask(Type::Play);
            Step(30);
            EXPECT_TRUE(log.Contains(std::string("Failed To Instantiate Window - ") + c.key));
            EXPECT_TRUE(Flow().ShownHomePopupIds().empty()) << "the run is over";
            EXPECT_EQ(OnScreen(), "");
            EXPECT_EQ(Coins() - coins, reward) << "granted once";
            EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0), claims);
        }
        if (c.finished) {
            EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
        }
    }
}

// The return from a main level shows its offers once and is cleared; a story's or a daily challenge's is left.
TEST_F(HomePopupChainTest, OnlyTheReturnFromAMainLevelShowsReturnOffers) {
    struct Case {
        GameplayMode mode;
        Popups expected;
        bool cleared;
    };
    for (const Case& c : {Case{GameplayMode::Default, {"Offer ReturnHome"}, true}, Case{GameplayMode::StoryClassic, {}, false},
                          Case{GameplayMode::DailyChallenge, {}, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Boot(7, {"ReturnHome", "ReturnStory", "ReturnDaily"}, [&] { RuntimeData::HomePopupData().ComingFromLevelType = c.mode; });
        Ask(Type::Play);
        EXPECT_EQ(Run(), c.expected);
        EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType.has_value(), !c.cleared);
    }
}

// The no-ads offer with its reminders: one start after another of a temporary no-ads period of five days.
TEST_F(HomePopupChainTest, NoAdsRemindersComeOnceEachAndOnlyNearAndAfterTheEnd) {
    Boot(7, {"SessionStartNoAds"});
    EXPECT_EQ(Run(), Popups{"Offer SessionStartNoAds"}) << "never had no-ads: offered";
    GrantTemporaryNoAds(5);
    const auto file = dir / "GenericPersonalData.dat";
    struct Case {
        double hoursLater;
        Popups expected;
        const char* recorded;
    };
    const std::vector<Case> cases{
        {20, {}, ""},  // 100 hours left
        {40, {"Offer SessionStartNoAds"}, "reminder_one_day"},
        {40, {"Offer SessionStartNoAds"}, "reminder_three_days"},
        {0, {}, ""},  // the same period again: nothing new
        {30, {"Offer SessionStartNoAds"}, "reminder_expired"},
        {30, {"Offer SessionStartNoAds"}, ""},  // over and reminded: the plain offer
    };
    std::string before = testsupport::ReadFile(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursLater);
        clock.Advance(engine::TimeSpan::FromHours(c.hoursLater));
        Relaunch(7);
        EXPECT_EQ(OffersOf(Run()), c.expected);
        EXPECT_EQ(RuntimeData::NoAdsExpireNotif(), *c.recorded != 0);
        const std::string after = testsupport::ReadFile(file);
        if (*c.recorded) {
            EXPECT_NE(after.find(c.recorded), std::string::npos) << after;
        } else {
            EXPECT_EQ(after, before);
        }
        before = after;
        Ask(Type::Play);
        EXPECT_EQ(OffersOf(Run()), Popups{}) << "at most once a run";
    }
}

// Owners of no-ads never see the offer; with interstitials still locked it is counted and not tried again.
TEST_F(HomePopupChainTest, NoNoAdsOfferForOwnersOrBeforeInterstitialsUnlock) {
    Boot(3, {"SessionStartNoAds"});
    EXPECT_EQ(Run(), Popups{});
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("SessionStartNoAds"), 1);
    Global().Resolve<ProgressService>().SetLevelNumber(7, false);
    Ask(Type::Play);
    EXPECT_EQ(Run(), Popups{}) << "not until the next start";
    Global().Resolve<ProductService>().SetNoAds(true, true);
    Relaunch(7);
    EXPECT_EQ(Run(), Popups{});
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("SessionStartNoAds"), 0);
}

// An unreadable record of the reminders is moved aside, logged and read as none.
TEST_F(HomePopupChainTest, AnUnreadableReminderRecordIsMovedAsideAndReadAsNone) {
    Boot(7, {"SessionStartNoAds"});
    GrantTemporaryNoAds(1);
    testsupport::WriteFile(dir / "GenericPersonalData.dat", "{not json");
    clock.Advance(engine::TimeSpan::FromHours(30));
    Relaunch(7);
    EXPECT_EQ(OffersOf(Run()), Popups{"Offer SessionStartNoAds"});
    EXPECT_TRUE(std::filesystem::exists(dir / "GenericPersonalData.dat.bad"));
    EXPECT_NE(testsupport::ReadFile(dir / "GenericPersonalData.dat").find("reminder_expired"), std::string::npos);
}

}  // namespace
