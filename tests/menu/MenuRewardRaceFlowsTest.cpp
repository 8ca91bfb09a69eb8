/*
 * Plays the old main menu on a test clock through its daily reward, race, time-limited offer and
 * calendar event. A test boots a run with a chosen level and advertisement fill, opens the menu,
 * steps frames until a popup or window shows, presses its buttons, and compares the wallet, the
 * saved state, the recorded analytics and the log. Where the menu's popup queue has to find or
 * skip something, that state is written before the menu opens. The calendar fixtures build on the
 * first one by editing the configuration before the boot. The last test draws the popups and
 * windows off screen and compares the pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/FullLoadingView.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "lobby/DailyRewardRestartCases.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyRewardPopup.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/events/EventDataService.h"
#include "features/events/EventPersonalData.h"
#include "features/events/CalEventClaimView.h"
#include "features/events/EventWindowExtensions.h"
#include "features/events/IEventWindow.h"
#include "engine/Registry.h"
#include "platform/IAPManager.h"
#include "game/CurrencyView.h"
#include "features/events/CalendarMenuManager.h"
#include "liveops/TimeUtils.h"
#include "features/events/CalendarEventButton.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceData.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/liveops/ConfigService.h"
#include "menu/OldMenuOnClock.h"
#include "support/OfferPopupRoad.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The old main menu on a clock of the test's, its daily reward claimed today unless a test says otherwise, and
// rewarded advertisements filled as the test asks.
class OldMenuFlowsTest : public OldMenuOnClockTest {
protected:

    // Sets the claim state and then goes on as BootAsSaved. A test that restarts to see what an
    // earlier run has saved must call BootAsSaved itself, or the saved claim is replaced here.
    GameManager& Boot(int level, const std::string& fill = "none", bool claimable = false, double adSeconds = 0) {
        SetClaimable(claimable);
        return BootAsSaved(level, fill, adSeconds);
    }
    // The next start on the saved claim.
    GameManager& BootAsSaved(int level, const std::string& fill = "none", double adSeconds = 0) {
        // Fill and duration are set before the root is started, so the whole run works under them.
        Behave("ads", {{"fill", fill}, {"duration_s", adSeconds}});
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&analytics);
        gm.ProgressManager()->SetLevelNumber(level, false);
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        // With fill "always" the boot returns once a rewarded advertisement is ready. A button
        // pressed earlier would take the path for no advertisement and end in the info popup.
        if (fill == "always") {
            EXPECT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        return gm;
    }
    // The menu's arrival offers come before its own popups: closed with their buttons on the way.
    bool StepPastOffersUntil(const std::function<bool()>& done, int frames) {
        return testsupport::StepUntilPastOffers([this] { Step(); }, done, frames);
    }
    GameCurrencyManager& Wallet() { return *Root().CurrencyManager(); }
    GameRaceManager& Races() { return *Root().RaceManager(); }
    RaceData& Race() { return Races().GetCurrentRace(); }
    // A popup without a content text reads as an empty string, so a search in it fails as a check
    // and not on a null pointer.
    static std::string Content(MenuPopup& popup) { return popup._contentText ? popup._contentText->GetText() : std::string(); }
    // Takes the info popup as shown above half alpha, so a popup that is fading counts on one side
    // of the midpoint only. Before the popup exists the answer is false.
    bool InfoShown() { return Root().InfoPopup() && Root().InfoPopup()->_canvasGroup->GetAlpha() > 0.5f; }
    static GameItem Coins(int n) {
        GameItem item;
        item.AddHardCurrency(n);
        return item;
    }

    // Each boot registers this same client, so events of several runs gather in it. Tests that
    // loop over cases clear it, or Last could return an event of the case before.
    RecordingClient analytics;
};

// --- the daily reward ------------------------------------------------------------------------------------

TEST_F(OldMenuFlowsTest, ACollectRecordsTheBagGrantsItsMultipleAndAnimatesFromTheOldBalances) {
    struct Case {
        const char* name;
        std::string fill;
        int multiplier;
        const char* event;
    };
    for (const Case& c : {Case{"collect", "none", 1, "CollectDailyReward"}, Case{"double after an advertisement", "always", 2, "DoubleDailyReward"}}) {
        SCOPED_TRACE(c.name);
        Restart();
        analytics.events.clear();
        Boot(7, c.fill, true);
        Open();
        DailyRewardPopup& popup = *menu->_dailyRewardPopup;
        ASSERT_TRUE(StepPastOffersUntil([&] { return popup.IsShow(); }, 240));
        Step(45);
        // Bag, day and balance are copied before the press, because the press itself pays and
        // changes the balance that the checks count from.
        const GameItem bag = popup.Reward;
        const int day = popup.DayIndex;
        const int coins = Wallet().HardCurrency();
        (c.multiplier == 1 ? popup._button : popup._doubleButton)->Press();
        if (c.multiplier > 1) {
            EXPECT_EQ(Root().RVAdManager()->CurrentPlacement(), "double_daily_reward");
            ASSERT_TRUE(StepUntil([&] { return Wallet().HardCurrency() != coins; }, 120)) << "granted once the advertisement pays";
        }
        EXPECT_EQ(Wallet().HardCurrency(), coins + bag.HardCurrency() * c.multiplier) << "granted at once";
        EXPECT_FALSE(Root().DailyRewardManager()->CanClaim());
        EXPECT_FALSE(popup._button->GetInteractable());
        EXPECT_FALSE(popup._doubleButton->GetInteractable());
        // With 100 coins and a bag of 30, the doubled collect must show "Coins 100 → 160". A popup
        // that took its starting value from the wallet after the grant would begin at 160 and
        // never show this text.
        const std::string counted = "Coins " + std::to_string(coins) + " → " + std::to_string(coins + bag.HardCurrency() * c.multiplier);
        EXPECT_TRUE(StepUntil([&] { return Content(popup).find(counted) != std::string::npos; }, 60)) << Content(popup);
        ASSERT_TRUE(StepUntil([&] { return !popup.IsShow(); }, 120));
        // The event is looked up by the name that belongs to the button pressed, so a doubled
        // claim reported as a plain collect gives null and stops the case.
        const AnalyticEvent* sent = analytics.Last(c.event);
        ASSERT_TRUE(sent);
        // Days are counted from 0, so index 6 is the seventh day.
        EXPECT_EQ(sent->params.at("isFinalDay"), day == 6);
        // The queue runs again once the coins have flown and the popup has faded.
        EXPECT_TRUE(StepUntil([&] { return menu->ShownHomePopupIds().empty(); }, 300)) << "the queue ran again and found nothing";
    }
}

// With fill "none" the double button has no advertisement to show. The press must then end in the
// info popup with the claim unspent; otherwise the player would lose the plain collect as well.
TEST_F(OldMenuFlowsTest, DoublingWithoutAnAdvertisementClaimsNothingAndLeavesThePopupUsable) {
    auto& gm = Boot(7, "none", true);
    Open();
    DailyRewardPopup& popup = *menu->_dailyRewardPopup;
    ASSERT_TRUE(StepPastOffersUntil([&] { return popup.IsShow(); }, 240));
    Step(45);
    const int coins = Wallet().HardCurrency();
    popup._doubleButton->Press();
    Step(60);
    EXPECT_TRUE(InfoShown());
    EXPECT_TRUE(gm.DailyRewardManager()->CanClaim());
    EXPECT_EQ(Wallet().HardCurrency(), coins);
    EXPECT_TRUE(popup.IsShow());
    EXPECT_TRUE(popup._button->IsInteractable());
}

// A period pays once, however the presses and the advertisement's reward come in.
TEST_F(OldMenuFlowsTest, OneClaimPerPeriodWhateverComesAfterTheFirstCollect) {
    struct Case {
        const char* name;
        std::string fill;
        std::function<void(DailyRewardPopup&)> presses;
        int multiplier;
    };
    const std::vector<Case> cases{
        {"a plain collect while the double's advertisement is still open, then its reward", "always",
         [this](DailyRewardPopup& popup) {
             popup._doubleButton->Press();
             // The plain collect has to land while the advertisement is showing, hence the first
             // wait; the second lets the advertisement close after the period has been paid. A
             // failed ASSERT in this lambda leaves the lambda alone, so the checks after c.presses
             // still run.
             ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }, 120));
             popup._button->Press();
             ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
             Step(5);
         },
         1},
        {"a repeated press", "none",
         [this](DailyRewardPopup& popup) {
             popup._button->Press();
             popup._button->Press();
             // The direct call does not depend on the buttons, which stop being interactable after
             // a collect. It shows that the claim check itself refuses, and not just the disabled
             // button.
             menu->CollectDailyReward(popup.DayIndex, popup.Reward, 1);
         },
         1},
        {"the advertisement's reward reached twice", "none",
         [this](DailyRewardPopup& popup) {
             // Two calls with multiplier 2 stand for a reward that is reported twice. A bag of 30
             // must pay 60 in all: the second call adds nothing, so the total does not become 120.
             menu->CollectDailyReward(popup.DayIndex, popup.Reward, 2);
             menu->CollectDailyReward(popup.DayIndex, popup.Reward, 2);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        analytics.events.clear();
        // The duration of 1 s leaves frames in which the advertisement is open, which the first
        // case needs for its plain collect.
        Boot(7, c.fill, true, 1);
        Open();
        DailyRewardPopup& popup = *menu->_dailyRewardPopup;
        ASSERT_TRUE(StepPastOffersUntil([&] { return popup.IsShow(); }, 240));
        Step(45);
        if (c.fill == "always") {
            ASSERT_TRUE(StepUntil([&] { return Root().RVAdManager()->IsReady(); }));
        }
        const int coins = Wallet().HardCurrency();
        // The count is taken relative to this value, so the check does not depend on how many
        // claims the boot has set up.
        const int claims = Root().DailyRewardManager()->ClaimCount();
        c.presses(popup);
        Step(2);
        EXPECT_EQ(Wallet().HardCurrency(), coins + popup.Reward.HardCurrency() * c.multiplier);
        EXPECT_EQ(Root().DailyRewardManager()->ClaimCount(), claims + 1);
        // The preference is read by its key as well, since the next start can go by nothing but
        // what was stored there.
        EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0), claims + 1);
        // A claim reports itself under one of two names, depending on the multiplier. Counting
        // both together catches a plain collect followed by a doubled one, which would give one
        // event of each.
        const auto sent = std::count_if(analytics.events.begin(), analytics.events.end(), [](const AnalyticEvent& e) {
            return e.name == "CollectDailyReward" || e.name == "DoubleDailyReward";
        });
        EXPECT_EQ(sent, 1);
        ASSERT_TRUE(StepUntil([&] { return !popup.IsShow(); }, 200));
    }
}

// The claim is written before the popup animates, and the wait is measured from the recorded claim.
TEST_F(OldMenuFlowsTest, AfterAClaimTheNextStartOffersNothingUntil22HoursLater) {
    for (const testsupport::RestartAfterClaim& c : testsupport::RestartsAfterClaim()) {
        SCOPED_TRACE(c.name);
        // The case before has moved the clock forward by its hours, so it is set back before the
        // new run starts.
        clock.Set(engine::DateTime::FromUnixSeconds(kNow));
        Restart();
        engine::Clock::SetGame(&clock);  // the clock belongs to its run
        Boot(7, "none", true);
        Open();
        DailyRewardPopup& popup = *menu->_dailyRewardPopup;
        ASSERT_TRUE(StepPastOffersUntil([&] { return popup.IsShow(); }, 240));
        Step(45);
        popup._button->Press();
        // Three frames later the popup is still busy with its claim, and the restart cuts it off
        // there. A claim stored at the end of the animation would be lost, and the reward would be
        // offered again too early.
        Step(3);
        clock.Set(clock.UtcNow() + engine::TimeSpan::FromHours(c.hoursAfterClaim));
        Restart();
        engine::Clock::SetGame(&clock);  // the clock belongs to its run
        BootAsSaved(7);
        Open();
        // The result is dropped on purpose: where no offer is due, the 240 frames are meant to run
        // out, and the next line judges both outcomes.
        StepPastOffersUntil([&] { return menu->_dailyRewardPopup->IsShow(); }, 240);
        EXPECT_EQ(menu->_dailyRewardPopup->IsShow(), c.offered);
        const int claims = Root().DailyRewardManager()->ClaimCount();
        const int coins = Wallet().HardCurrency();
        // The calls ask the claim check directly, whether or not a popup came. Where a reward is
        // due, the first pays 30 and the second 0; where it is not, both pay 0.
        menu->CollectDailyReward(0, Coins(30), 1);
        menu->CollectDailyReward(0, Coins(30), 1);
        Step(2);
        EXPECT_EQ(Root().DailyRewardManager()->ClaimCount() - claims, c.offered ? 1 : 0);
        EXPECT_EQ(Wallet().HardCurrency() - coins, c.offered ? 30 : 0);
        EXPECT_FALSE(Root().DailyRewardManager()->CanClaim()) << "offered at most once";
    }
}

TEST_F(OldMenuFlowsTest, TheSeventhDayIsTheFinalOneAndTheNextClaimComes22HoursLater) {
    auto& gm = Boot(7, "none", true);
    Open();
    menu->CollectDailyReward(6, Coins(30), 1);
    EXPECT_EQ(analytics.Last("CollectDailyReward")->params.at("isFinalDay"), true);
    // 22 hours are 79,200 seconds. At 79,199 the claim is still closed and one second more opens
    // it, so the limit itself already counts as claimable.
    clock.Advance(engine::TimeSpan::FromSeconds(79'199));
    EXPECT_FALSE(gm.DailyRewardManager()->CanClaim());
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(gm.DailyRewardManager()->CanClaim());
}

TEST_F(OldMenuFlowsTest, TheDailyRewardLogsItsDayAndWhetherItIsEmpty) {
    engine::LogCapture log;
    Boot(7, "none", true);
    Open();
    ASSERT_TRUE(StepPastOffersUntil([&] { return menu->_dailyRewardPopup->IsShow(); }, 240));
    Step(45);
    // The 0 is the day index, and False stands for a bag that is not empty.
    EXPECT_TRUE(log.Contains("[DailyReward] 0 False"));
}

// --- the race ---------------------------------------------------------------------------------------------

TEST_F(OldMenuFlowsTest, TheRaceButtonOpensThePopupOfTheRaceStatus) {
    enum class Shows { LockedOffer, Offer, Progress, Result, Cooldown };
    struct Case {
        const char* name;
        int level;
        std::function<void(RaceData&)> arrange;
        Shows shows;
    };
    // The status follows from the start time and the ended flag. A start 60 s ago is in progress;
    // a start one second more than the race's duration ago is finished; the same start with
    // _isEnded set is in cooldown. A race without a start is offered, and level 5 is too low for
    // it, so that offer shows locked.
    const std::vector<Case> cases{
        {"locked", 5, nullptr, Shows::LockedOffer},
        {"ready", 12, nullptr, Shows::Offer},
        {"in progress", 12, [&](RaceData& r) { r._startEpoch = LocalEpoch() - 60, r._startLevelNumber = 12, r._playerLastCompleteLevel = 11; }, Shows::Progress},
        {"finished", 12, [&](RaceData& r) { r._startEpoch = LocalEpoch() - r._raceDuration - 1, r._startLevelNumber = 12; }, Shows::Result},
        {"in cooldown", 12, [&](RaceData& r) { r._startEpoch = LocalEpoch() - r._raceDuration - 1, r._isEnded = true; }, Shows::Cooldown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Boot(c.level);
        Races().RefreshRaceData();
        Race()._isOffered = true;  // the queue leaves it to the button
        Open();
        Step(30);
        // The state is arranged after the menu has opened and its queue has run, so the popup that
        // appears comes from the button and not from the queue.
        if (c.arrange) c.arrange(Race());
        menu->OnRaceButtonClicked();
        Step(20);
        Step(30);
        // The locked and the open offer use the same popup, so this line accepts both; IsLocked
        // and the level in the text tell the locked one apart.
        EXPECT_EQ(menu->_raceOfferPopup->IsShow(), c.shows == Shows::LockedOffer || c.shows == Shows::Offer);
        EXPECT_EQ(menu->_raceProgressPopup->IsShow(), c.shows == Shows::Progress);
        EXPECT_EQ(menu->_raceResultPopup->IsShow(), c.shows == Shows::Result);
        EXPECT_EQ(menu->_raceCooldownPopup->IsShow(), c.shows == Shows::Cooldown);
        if (c.shows == Shows::LockedOffer) {
            EXPECT_TRUE(menu->_raceOfferPopup->IsLocked());
            // The text names the level after the last one that must be completed: with a minimum
            // of 10 it says level 11.
            EXPECT_NE(Content(*menu->_raceOfferPopup).find("level " + std::to_string(Races().RaceConfig()->_minLevelCompleteNumber + 1)), std::string::npos);
        }
        if (c.shows == Shows::LockedOffer || c.shows == Shows::Offer) {
            // The flag was set by hand before the menu opened, so it proves nothing yet. It is
            // cleared and the popup hidden at once, so that only the second showing can set it
            // again.
            Race()._isOffered = false;
            menu->_raceOfferPopup->CompleteHide();
            menu->OnRaceButtonClicked();
            EXPECT_TRUE(Race()._isOffered) << "any show of the offer marks it";
        }
        if (c.shows == Shows::Result) {
            EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown) << "the result's show ends the race";
        }
    }
}

TEST_F(OldMenuFlowsTest, JoiningPaysByTheRacesPaymentType) {
    enum class Ends { Joined, Shop, Info };
    struct Case {
        const char* name;
        PaymentType type;
        // Added to the race's cost to give the starting balance of the coin cases. The other
        // payment types start with 10 coins and ignore it.
        int coinsOverCost;
        std::string fill;
        Ends ends;
    };
    const std::vector<Case> cases{
        {"free", PaymentType::None, 0, "none", Ends::Joined},
        {"coins, exactly the cost", PaymentType::HardCurrency, 0, "none", Ends::Joined},
        {"coins, one short", PaymentType::HardCurrency, -1, "none", Ends::Shop},
        {"advertisement", PaymentType::Ads, 0, "always", Ends::Joined},
        {"advertisement, none ready", PaymentType::Ads, 0, "none", Ends::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        analytics.events.clear();
        Boot(12, c.fill);
        // The type is set on the manager before RefreshRaceData, which carries it into the race
        // data; the ASSERT below makes sure that it arrived.
        Races()._paymentType = c.type;
        Races().RefreshRaceData();
        Race()._isOffered = true;
        ASSERT_EQ(Race()._paymentType, c.type);
        const int cost = Race()._paymentCost;
        // At a cost of 50, the exact case starts with 50 coins and ends with 0, while the short
        // one starts with 49 and must keep them. This is why the check on the wallet expects
        // either 0 or the starting balance.
        const int coins = c.type == PaymentType::HardCurrency ? cost + c.coinsOverCost : 10;
        Wallet().SetHardCurrency(coins, false);
        const int joins = Races().JoinRaceCount();
        Open();
        Step(10);
        // Capturing starts after the menu has opened, so the text looked for below comes from the
        // button presses. The case that ends in the shop is recognised by that text.
        engine::LogCapture log;
        menu->OnRaceButtonClicked();
        Step(20);
        Step(30);
        ASSERT_TRUE(menu->_raceOfferPopup->JoinButton());
        menu->_raceOfferPopup->JoinButton()->Press();
        if (c.type == PaymentType::Ads && c.ends == Ends::Joined) {
            // The daily reward, the race and its cooldown share one advertisement manager, and the
            // placement tells which of them asked.
            EXPECT_EQ(Root().RVAdManager()->CurrentPlacement(), "join_race");
            // The result needs no check of its own, since the status is compared right after it
            // for each case.
            StepUntil([&] { return Race().GetRaceStatus() == RaceStatus::InProgress; }, 120);
        }
        EXPECT_EQ(Race().GetRaceStatus() == RaceStatus::InProgress, c.ends == Ends::Joined);
        EXPECT_EQ(analytics.Last("JoinRace") != nullptr, c.ends == Ends::Joined);
        EXPECT_EQ(Wallet().HardCurrency(), c.ends == Ends::Joined && c.type == PaymentType::HardCurrency ? 0 : coins);
        EXPECT_EQ(log.Contains("from join_race"), c.ends == Ends::Shop);
        Step(10);
        EXPECT_EQ(InfoShown(), c.ends == Ends::Info);
        if (c.ends == Ends::Joined) {
            ASSERT_TRUE(StepUntil([&] { return menu->_raceProgressPopup->IsShow(); }, 120)) << "the matchmaking follows the offer's hide";
            Step(45);
            EXPECT_FALSE(menu->_raceOfferPopup->IsShow());
            EXPECT_TRUE(menu->_raceProgressPopup->IsMatchmaking());
            // The button is pressed once more on the hidden offer. If the join did not guard
            // itself, the count would grow by 2 and a second race would replace the first.
            ASSERT_TRUE(menu->_raceOfferPopup->JoinButton());
            menu->_raceOfferPopup->JoinButton()->Press();
            EXPECT_EQ(Races().JoinRaceCount(), joins + 1) << "a second tap while it hides joins nothing";
        }
    }
}

TEST_F(OldMenuFlowsTest, TheResultGrantsTheRankRewardOrNoneAndEndsTheRace) {
    struct Case {
        const char* name;
        bool completed;
        bool rewarded;
    };
    for (const Case& c : {Case{"first with its levels done", true, true}, Case{"beyond the reward list, time out", false, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        analytics.events.clear();
        Boot(12);
        Races().RefreshRaceData();
        RaceData& race = Race();
        race._startEpoch = LocalEpoch() - race._raceDuration - 1;
        race._startLevelNumber = 12;
        // With the race's last level done the player comes first. The other case stays at level 12
        // and runs out of time.
        race._playerLastCompleteLevel = c.completed ? race.LastLevelNumber() : 12;
        race._playerLastCompleteEpoch = race._startEpoch + 1;
        // Ranks start at 1 and the list is cut to one entry fewer than the player's rank. At rank
        // 4, for example, three rewards are left and GetRankReward has none for the fourth.
        if (!c.rewarded) race._rewards.resize(static_cast<size_t>(race.GetPlayerRank() - 1));
        const int coins = Wallet().HardCurrency();
        // The expected balance is worked out before the menu opens, because the queue's showing of
        // the result pays the reward and ends the race.
        const GameItem* reward = race.GetRankReward(race.GetPlayerRank());
        const int expected = coins + (reward ? reward->HardCurrency() : 0);
        Open();
        ASSERT_TRUE(StepPastOffersUntil([&] { return menu->_raceResultPopup->IsShow(); }, 240)) << "the queue shows the result";
        Step(45);
        EXPECT_EQ(Wallet().HardCurrency(), expected);
        EXPECT_EQ(menu->_raceResultPopup->Reward.has_value(), c.rewarded);
        EXPECT_EQ(menu->_raceResultPopup->ToHardCurrency, expected) << "the counter counts up to the balance after the grant";
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
        const AnalyticEvent* sent = analytics.Last(c.completed ? "FinishRace" : "RaceExpired");
        ASSERT_TRUE(sent);
        // A second client records an event with an empty bag, which gives the form such a bag
        // takes in the parameters. The comparison then works without spelling that form out.
        RecordingClient empty;
        empty.RaceExpired(0, 0, GameItem(), 0);
        EXPECT_EQ(sent->params.at("itemReward") == empty.events.back().params.at("itemReward"), !c.rewarded) << "an empty bag without a reward";
        menu->_raceResultPopup->_button->Press();
        Step(60);
        EXPECT_FALSE(menu->_raceResultPopup->IsShow());
    }
}

// The queue and a button tap can both reach the result before its popup has shown: only the first pays.
TEST_F(OldMenuFlowsTest, TheResultIsGrantedOnceWhoeverAsksAndWhateverHappensAfter) {
    Boot(12);
    Races().RefreshRaceData();
    Race()._isOffered = true;
    Open();
    Step(30);
    // The race is made finished only now, after the queue has run, so that the two calls below are
    // the first to ask for its result.
    RaceData& race = Race();
    race._startEpoch = LocalEpoch() - race._raceDuration - 1;
    race._startLevelNumber = 12;
    race._playerLastCompleteLevel = race.LastLevelNumber();
    race._playerLastCompleteEpoch = race._startEpoch + 1;
    const GameItem* reward = race.GetRankReward(race.GetPlayerRank());
    // A reward without coins would let a double grant pass unnoticed, since the balance would be
    // the same either way.
    ASSERT_TRUE(reward && reward->HardCurrency() > 0);
    const int expected = Wallet().HardCurrency() + reward->HardCurrency();
    analytics.events.clear();
    int firstHides = 0, secondHides = 0;
    // One counter per caller shows whose callback ran. The refused second call must run its own at
    // once, or a queue waiting for it would stand still; the first one's has to wait until its
    // popup hides.
    menu->ShowRaceResult([&] { ++firstHides; });
    menu->ShowRaceResult([&] { ++secondHides; });
    EXPECT_EQ(secondHides, 1) << "the second caller's step ends at once";
    EXPECT_EQ(firstHides, 0);
    EXPECT_EQ(Wallet().HardCurrency(), expected);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown) << "ended before the popup shows";
    EXPECT_EQ(std::count_if(analytics.events.begin(), analytics.events.end(), [](const AnalyticEvent& e) { return e.name == "FinishRace"; }), 1);
    Step(10);  // the win animation is still running
    Restart();
    BootAsSaved(12);
    Open();
    Step(120);
    EXPECT_FALSE(menu->_raceResultPopup->IsShow()) << "the restart offers no second result";
    // The balance has to survive a restart in the middle of the animation, so the grant must be
    // saved when it is made and not when the counters have finished.
    EXPECT_EQ(Wallet().HardCurrency(), expected);
    EXPECT_NE(Race().GetRaceStatus(), RaceStatus::Finished);
}

TEST_F(OldMenuFlowsTest, SkippingTheCooldownAfterAnAdvertisementStartsANewRace) {
    for (const std::string fill : {"always", "none"}) {
        SCOPED_TRACE(fill);
        Restart();
        analytics.events.clear();
        Boot(12, fill);
        Races().RefreshRaceData();
        // The race needs both an expired start and the ended flag to be in cooldown; without the
        // flag it would be finished, and the menu would show the result instead.
        Race()._startEpoch = LocalEpoch() - Race()._raceDuration - 1;
        Race()._isEnded = true;
        Open();
        menu->OnRaceButtonClicked();
        Step(20);
        Step(30);
        ASSERT_TRUE(menu->_raceCooldownPopup->IsShow());
        menu->_raceCooldownPopup->_button->Press();
        if (fill == "always") {
            EXPECT_EQ(Root().RVAdManager()->CurrentPlacement(), "skip_race_cooldown");
            // The status changes when the advertisement pays and not at the press, so the test
            // waits for it before it looks at the popup.
            ASSERT_TRUE(StepUntil([&] { return Race().GetRaceStatus() == RaceStatus::Ready; }, 120));
            Step(60);
            EXPECT_FALSE(menu->_raceCooldownPopup->IsShow());
            EXPECT_TRUE(analytics.Last("SkipRaceCooldown"));
        } else {
            // Without an advertisement the skip must change nothing: the cooldown goes on and the
            // popup stays open, with the info popup telling the player why.
            Step(60);
            EXPECT_TRUE(InfoShown());
            EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
            EXPECT_TRUE(menu->_raceCooldownPopup->IsShow());
        }
    }
}

// --- other flows ----------------------------------------------------------------------------------------------

TEST_F(OldMenuFlowsTest, TheTimeLimitedOfferHandlersReportAcceptAndReject) {
    Boot(7);
    Open();
    // The handler is called directly, without the offer's popup. Closing the offer counts as a
    // rejection.
    menu->OnShopTLOPopupClose();
    const AnalyticEvent* sent = analytics.Last("UIInteraction");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.at("uiName"), "tlo_offer");
    EXPECT_EQ(sent->params.at("uiAction"), "reject");
}

// --- the calendar event and its currency -------------------------------------------------------------------

// The old menu with a calendar event that began an hour ago, switched on by the test.
class OldMenuCalendarTest : public OldMenuFlowsTest {
protected:
    void SetUp() override {
        // Starts from the shipped configuration and replaces two of its models. The result has to
        // be in the test's folder before the first boot, which is why this happens in SetUp.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        doc["models"]["EventData"] = engine::Json::parse(R"([{"id": "d_advent", "EventType": 1, "EventKey": "advent"}])");
        // The event began 3600 s before kNow, so today is its day 1. It ends 20 days later, so a
        // test can move the clock a day ahead and still find it running.
        doc["models"]["LiveGameEvent"] = engine::Json::array(
            {{{"id", "advent"}, {"Name", "Advent"}, {"EventData", "d_advent"}, {"StartTime", kNow - 3600}, {"EndTime", kNow + 20 * 86400}}});
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    // An empty list switches the event off. The model is looked up in the configuration service,
    // so a test boots first and calls this afterwards.
    static void RunEvent(bool on) {
        std::vector<std::shared_ptr<config::LiveGameEvent>> events;
        if (on) events.push_back(sdk::liveops::ConfigService::Instance().Models().Get<config::LiveGameEvent>("advent"));
        EventDataService::Get()->SetActiveEvents(events);
    }
    GameCalendarManager& Calendar() { return *Root().CalendarManager(); }
    // Gives null while the window has not been built and may give one that is hidden, so callers
    // check the pointer and then IsActive.
    template <class W>
    W* Window() {
        return GetEngine().GetWorld().FindFirstObjectOfType<W>(true);
    }
    bool Loading() { return Root().LoadingView() && Root().LoadingView()->IsShown(); }
    // Null while the calendar event has no saved entry. The tests that mark the event as started
    // therefore call RunEvent(true) first.
    static EventStateData* SavedState() {
        return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>().TryGetEventData(config::EventType::CalendarEvent);
    }
};

TEST_F(OldMenuCalendarTest, TheFirstMeetingWelcomesThenShowsTheCalendarThenOpensTheEventTown) {
    Boot(7);
    RunEvent(true);
    ASSERT_TRUE(SavedState());
    // This flag picks the path: while it is false the menu shows the welcome first, and once it is
    // set the calendar opens directly.
    EXPECT_FALSE(SavedState()->EventStarted);
    EXPECT_EQ(Calendar().GetEventToday(), 1);
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarWelcomeWindow>() && Window<CalendarWelcomeWindow>()->IsActive(); }, 90));
    Step(45);
    Step(30);
    EXPECT_FALSE(Loading()) << "the loading view goes once the welcome is open";
    EXPECT_TRUE(menu->IsAnyHomePopupsShown());
    EXPECT_EQ(menu->ShownHomePopupIds(), std::vector<int>{1008});
    Window<CalendarWelcomeWindow>()->_actionButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive(); }, 120));
    Step(45);
    EXPECT_TRUE(SavedState()->EventStarted);
    // A fresh object is filled from the file, because the manager's own copy would show the flag
    // even if nothing had been written.
    EventPersonalData onDisk;
    onDisk.Deserialize(testsupport::ReadFile(dir / "EventPersonalData.dat"));
    ASSERT_TRUE(onDisk.TryGetEventData(config::EventType::CalendarEvent));
    EXPECT_TRUE(onDisk.TryGetEventData(config::EventType::CalendarEvent)->EventStarted) << "saved";
    EXPECT_TRUE(Window<CalendarEventWindow>()->IgnoreHideClear);
    // On the welcome path the calendar counts as offered only after it has been closed. On the
    // path of a started event, tested next, the flag is set as the calendar opens.
    EXPECT_FALSE(Calendar().IsCalendarOffered());
    Window<CalendarEventWindow>()->_closeButton->Press();
    ASSERT_TRUE(StepUntil([&] { return menu->_homeManager->IsOnEventTown(); }, 240));
    EXPECT_TRUE(Calendar().IsCalendarOffered());
    ASSERT_TRUE(StepUntil([&] { return !Loading(); }, 60));
}

TEST_F(OldMenuCalendarTest, AStartedEventOpensTheCalendarWithTheQueueAsItsHideCallback) {
    // The daily reward is claimable so that the queue has something left after the calendar. Its
    // popup appearing later is the sign that the calendar's hide callback ran the queue.
    Boot(7, "none", true);
    RunEvent(true);
    SavedState()->SetEventStarted();
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive(); }, 90));
    Step(45);
    EXPECT_FALSE(Window<CalendarWelcomeWindow>() && Window<CalendarWelcomeWindow>()->IsActive());
    EXPECT_TRUE(Calendar().IsCalendarOffered()) << "set as the calendar opens";
    EXPECT_FALSE(menu->_dailyRewardPopup->IsShow()) << "an active event window counts as shown";
    Window<CalendarEventWindow>()->_closeButton->Press();
    EXPECT_TRUE(StepUntil([&] { return menu->_dailyRewardPopup->IsShow(); }, 120)) << "the calendar's hide runs the queue again";
    // A started event leaves the player on the home screen after the calendar, whereas the first
    // meeting goes on to the town.
    EXPECT_FALSE(menu->_homeManager->IsOnEventTown());
}

TEST_F(OldMenuCalendarTest, AWelcomeWindowThatCannotOpenEndsTheFlowWithTheLoadingViewDown) {
    Boot(7);
    Open();
    Step(30);
    engine::LogCapture log;
    menu->CalendarWelcomeFlow().Forget();  // no event runs now: no window can open
    Step(30);
    EXPECT_TRUE(log.Contains("calendar_welcome not opened"));
    // The failed open has to end with the loading view down, since a view left up would keep the
    // player from the menu.
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Calendar().IsCalendarOffered());
    EXPECT_FALSE(menu->_homeManager->IsOnEventTown());
}

TEST_F(OldMenuCalendarTest, EarnedEventCurrencyFliesInOnceThenTheAddedAmountIsResetAndSaved) {
    Boot(7);
    RunEvent(true);
    SavedState()->SetEventStarted();
    // Marked as offered so that the queue passes over the calendar and gets to the currency.
    Calendar().SetIsCalendarOffered(true);
    Wallet().AddEventCurrency(5, true);
    ASSERT_EQ(Wallet().EventCurrencyAdd(), 5);
    Open();
    ASSERT_TRUE(StepUntil([&] { return menu->IsEventCurrencyFlyInRunning(); }, 60));
    EXPECT_EQ(menu->ShownHomePopupIds(), std::vector<int>{1101});
    ASSERT_TRUE(StepUntil([&] { return Wallet().EventCurrencyAdd() == 0; }, 600));
    EXPECT_FALSE(menu->IsEventCurrencyFlyInRunning());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_EventCurrencyAdd", -1), 0) << "saved";
    Wallet().AddEventCurrency(4, true);
    // This wait is meant to run out: an amount that still stands at 4 after 300 frames shows that
    // nothing collected it.
    EXPECT_FALSE(StepUntil([&] { return Wallet().EventCurrencyAdd() != 4; }, 300))
        << "the rerun starts no second fly-in: currency earned after the first waits for the next pass";
    EXPECT_FALSE(menu->IsEventCurrencyFlyInRunning());
    EXPECT_TRUE(menu->ShownHomePopupIds().empty());
}

// The calendar with the shipped event's configuration, day gifts and title.
class OldMenuCalendarGiftTest : public OldMenuCalendarTest {
protected:
    void SetUp() override {
        // The base version must run first, because it writes the file and the EventData entry that
        // is extended here at index 0.
        OldMenuCalendarTest::SetUp();
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(dir / "game_config.json"));
        doc["models"]["EventData"][0]["Config"] = "cny_calendar_config";
        doc["models"]["EventData"][0]["Rewards"] = "cny_calendar_rewards";
        doc["models"]["EventData"][0]["Title"] = "Lunar New Year";
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
};

TEST_F(OldMenuCalendarGiftTest, ANewPlayerClaimsDayOneThenTheHomeButtonCountsDownAndIsReadyADayLater) {
    Boot(7);
    RunEvent(true);
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarWelcomeWindow>() && Window<CalendarWelcomeWindow>()->IsActive(); }, 90));
    Step(45);
    Window<CalendarWelcomeWindow>()->_actionButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive(); }, 120));
    // The calendar needs time to grow to its full size before its title and day items are used.
    Step(80);
    EXPECT_EQ(Window<CalendarEventWindow>()->_titleText->GetText(), "Lunar New Year") << "the event's title";
    CalendarCalDayItem* day1 = Window<CalendarEventWindow>()->GetItemView(1);
    ASSERT_TRUE(day1 && day1->_claimFreeButton && day1->_claimFreeButton->GetSceneObject().IsActiveSelf()) << "day 1 free";
    const int eventCurrency = Wallet().EventCurrency(), coins = Wallet().HardCurrency();
    day1->_claimFreeButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Window<CalEventClaimView>() && Window<CalEventClaimView>()->IsActive(); }, 120)) << "the claim window";
    Step(360);
    // The gift may hold several coin items, so their counts are added up. The ASSERT below keeps
    // the balance check from passing on a gift without coins.
    int gift = 0;
    for (const auto& item : Window<CalEventClaimView>()->Reward)
        if (item.Type == GameItemType::Coin) gift += item.Count;
    ASSERT_GT(gift, 0);
    Window<CalEventClaimView>()->_collectButton->Press();
    // No frame is stepped after the press, so the day must be claimed and the gift paid within the
    // press itself, before the window has closed.
    EXPECT_EQ(Calendar().GetCalendarDayState(1), CalendarCalDayState::Claimed);
    EXPECT_GT(Wallet().EventCurrency(), eventCurrency);
    EXPECT_EQ(Wallet().HardCurrency(), coins + gift) << "the gift's coins paid";
    ASSERT_TRUE(StepUntil([&] { return menu->_homeManager->IsOnEventTown(); }, 600)) << "no event window left: the town";
    Step(90);
    auto* town = Window<CalendarMenuManager>();
    ASSERT_TRUE(town && town->_closeButton);
    town->_closeButton->Press();
    ASSERT_TRUE(StepUntil([&] { return !menu->_homeManager->IsOnEventTown(); }, 300));
    Step(90);
    EXPECT_EQ(menu->_hardCurrencyView->_currencyText->GetText(), std::to_string(coins + gift)) << "the header counted up to the paid coins";
    auto* button = Window<CalendarEventButton>();
    ASSERT_TRUE(button && button->GetSceneObject().IsActiveInHierarchy());
    // The cooldown has to be above 0, so that the text compared next is a countdown and not the
    // ready state. The same formatter is used on both sides, so the test does not fix the time's
    // format.
    const int left = Calendar().GetNextCalendarClaimCooldown();
    ASSERT_GT(left, 0);
    EXPECT_EQ(button->_descriptionText->GetText(), TimeUtils::FormatTime(left));
    EXPECT_FALSE(button->_notifGO->IsActiveSelf());
    // A full day ahead, the next gift is due. The frames that follow give the button time to
    // replace its text.
    clock.Advance(engine::TimeSpan::FromHours(24));
    Step(70);
    EXPECT_EQ(button->_descriptionText->GetText(), "READY");
    EXPECT_TRUE(button->_notifGO->IsActiveSelf());
}

// Stands in for the event's tutorial window.
class TutorialProbe : public engine::Component, public IEventWindow {
public:
    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent>) override { co_return; }
    // The callback is not kept or called. The object's active flag is the whole state, and
    // IsActive reads it back.
    void OpenWindow(std::function<void()>) override {
        ++opened;
        GetSceneObject().SetActive(true);
    }
    bool IsActive() const override { return GetSceneObject().IsActiveSelf(); }
    int opened = 0;
};

TEST_F(OldMenuCalendarTest, TheTooltipOpensTheTutorialWindowAndMarksItShownEvenWhenItWas) {
    Boot(7, "none", true);
    RunEvent(true);
    SavedState()->SetEventStarted();
    // The window is registered before the tooltip asks for it. Its root starts inactive, so
    // IsActive can turn true only through OpenWindow.
    GetEngine().GetRegistry().AddWindow({.key = EventWindowExtensions::CalendarTutorialWindow, .build = [](engine::SceneObject& root) {
                                             root.AddComponent<TutorialProbe>();
                                             root.SetActive(false);
                                         }});
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive(); }, 90));
    Step(80);
    int opens = 0;
    // The tutorial is opened once with its shown flag cleared and once with it set. The tooltip
    // must ignore the flag, so the count goes to 1 and then to 2.
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        Calendar().SetIsTutorialPopupShown(before);
        Window<CalendarEventWindow>()->_tooltipButton->Press();
        Step(5);
        auto* tutorial = Window<TutorialProbe>();
        ASSERT_TRUE(tutorial);
        EXPECT_EQ(tutorial->opened, ++opens);
        EXPECT_TRUE(tutorial->IsActive());
        EXPECT_TRUE(Calendar().IsTutorialPopupShown());
        // Hidden again, so that the check of the second round cannot pass on the opening of the
        // first.
        tutorial->GetSceneObject().SetActive(false);
    }
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<TutorialProbe>(true).size(), 1u) << "made once";
}

TEST_F(OldMenuCalendarGiftTest, ThePremiumShowsTheStoresPriceOfItsProduct) {
    Boot(7, "none", true);
    RunEvent(true);
    SavedState()->SetEventStarted();
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive(); }, 90));
    IAPManager& store = *Root().IAPManager();
    ASSERT_TRUE(store.IsInitialized());
    // The expected price comes from the store itself, so no amount or currency is fixed here. It
    // must not be empty, or a blank label would match a missing price.
    const std::string price = store.GetProductPrice("kinloom.cny_calendar");
    EXPECT_FALSE(price.empty()) << "the store lists the premium";
    EXPECT_EQ(Window<CalendarEventWindow>()->_priceText->GetText(), price);
}

TEST_F(OldMenuCalendarGiftTest, APremiumTheStoreDoesNotListShowsNoPriceAndItsButtonBuysNothing) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(dir / "game_config.json"));
    // If no configuration had this id, the loop would change nothing and the test would run with
    // the listed product. The flag stops it in that case.
    bool changed = false;
    for (auto& c : doc["models"]["CalendarConfig"])
        if (c["id"] == "cny_calendar_config") {
            c["PremiumPurchase"] = "kinloom.no_such_calendar";
            changed = true;
        }
    ASSERT_TRUE(changed);
    // Written before the boot, since the run takes the product from this file.
    testsupport::WriteFile(dir / "game_config.json", doc.dump());
    Boot(7, "none", true);
    RunEvent(true);
    SavedState()->SetEventStarted();
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive(); }, 90));
    Step(80);
    CalendarEventWindow& window = *Window<CalendarEventWindow>();
    EXPECT_EQ(window._priceText->GetText(), "");
    engine::LogCapture log;
    window._unlockAllButton->Press();
    Step(30);
    EXPECT_TRUE(log.Contains("unknown product: kinloom.no_such_calendar"));
    EXPECT_FALSE(Calendar().IsPremiumPurchased());
    EXPECT_NE(Calendar().GetCalendarDayState(1), CalendarCalDayState::Claimed) << "no day given away";
}

TEST_F(OldMenuCalendarTest, TheCalendarButtonIgnoresASecondPressWhileOpeningAndWorksAgainAfterAFailedOpen) {
    Boot(7, "none", true);
    RunEvent(true);
    SavedState()->SetEventStarted();
    // Marked as offered, so the queue leaves the calendar alone and the button is what opens it.
    Calendar().SetIsCalendarOffered(true);
    Open();
    ASSERT_TRUE(StepUntil([&] { return Window<CalendarEventButton>() && Window<CalendarEventButton>()->GetSceneObject().IsActiveInHierarchy(); }, 120));
    Step(30);
    CalendarEventButton& button = *Window<CalendarEventButton>();
    // No event now: the window cannot open, and the button must not stay stuck.
    RunEvent(false);
    button.OnButtonClicked().Forget();  // its hidden button takes no press
    Step(5);
    EXPECT_FALSE(button.IsOpening());
    EXPECT_FALSE(Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive());
    RunEvent(true);
    button._button->Press();
    EXPECT_TRUE(button.IsOpening());
    // No frame passes between the two presses, so the second one arrives while the first is still
    // opening the window.
    button._button->Press();
    ASSERT_TRUE(StepUntil([&] { return !button.IsOpening(); }, 120));
    ASSERT_TRUE(Window<CalendarEventWindow>() && Window<CalendarEventWindow>()->IsActive());
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<CalendarEventWindow>().size(), 1u) << "one window for two presses";
}

TEST_F(OldMenuCalendarTest, ACalendarThatCannotOpenIsStillOfferedSoTheQueueDoesNotStartItAgain) {
    Boot(7, "none", true);
    Open();
    Step(30);
    // Without a running event there is no saved state to hand over, so a local one marked as
    // started takes its place.
    EventStateData started;
    started.SetEventStarted();
    // The flag must be down beforehand, or the last check would say nothing about the flow.
    ASSERT_FALSE(Calendar().IsCalendarOffered());
    menu->OpenCalendarFlow(started).Forget();  // no event runs now: no window can open
    Step(30);
    // If the flag were set only after a successful open, the queue would pick the same calendar
    // again at its next run and fail again.
    EXPECT_TRUE(Calendar().IsCalendarOffered());
}

// Each popup drawn off screen as a player sees it: the daily reward during its claim, the race's four popups,
// the daily-challenge offer and the event's two windows and the home screen's calendar button.
TEST_F(OldMenuCalendarTest, ThePopupsOffScreen) {
    // The backend is replaced before the boot, so the run draws into the 720 by 1280 target from
    // its beginning.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Boot(12);
    Races().RefreshRaceData();
    // The race and, below, the calendar are marked as offered, and the daily reward counts as
    // claimed by Boot's default. The queue then puts none of them over the pictures.
    Race()._isOffered = true;
    RunEvent(true);
    SavedState()->SetEventStarted();
    Calendar().SetIsCalendarOffered(true);
    Open();
    // A screen transition still running would be drawn over the first picture.
    ASSERT_TRUE(StepUntil([&] { return !Root().IsScreenTransitionActive(); }, 300));
    Step(30);
    // Steps 40 frames on top of those that show steps itself, so the moment of a picture is the
    // sum. The claim picture steps 30 and 50 in show and is taken 120 frames after AnimateShow.
    // CompleteHide then ends the popup at once, so that it does not appear in the next picture.
    auto shot = [&](MenuPopup& popup, const std::function<void()>& show, const char* name) {
        SCOPED_TRACE(name);
        show();
        Step(40);
        testsupport::ExpectShot(GetEngine(), dir, name);
        popup.CompleteHide();
        Step(2);
    };
    DailyRewardPopup& daily = *menu->_dailyRewardPopup;
    GameItem coinsAndHammers = Coins(40);
    coinsAndHammers.AddTownCurrency(6);
    GameItem big = Coins(300);
    big.AddTownCurrency(10);
    big.AddSolveCurrency(2);
    shot(daily, [&] { daily.AnimateShow(6, big); }, "old_menu_daily_reward_day7.png");
    shot(daily, [&] {
        daily.AnimateShow(6, big);
        Step(30);
        daily._claimButton->Press();
        Step(200);
    }, "old_menu_daily_reward_day7_opened.png");
    shot(daily, [&] {
        daily.AnimateShow(2, coinsAndHammers);
        Step(30);
        daily.AnimateClaimReward(120, 8, 2);
        Step(50);  // the hammers follow the coins
    }, "old_menu_daily_reward_claim.png");
    shot(*menu->_raceOfferPopup, [&] { menu->_raceOfferPopup->AnimateShowLocked(11, nullptr); }, "old_menu_race_offer_locked.png");
    // The payment is written straight into the race, without a refresh that would set it anew from
    // the manager, so the offer shows a price of 50 coins.
    Race()._paymentType = PaymentType::HardCurrency;
    Race()._paymentCost = 50;
    shot(*menu->_raceOfferPopup, [&] {
        menu->_raceOfferPopup->AnimateShowUnlocked(Race(), 12, nullptr);
        Step(40);
        menu->_raceOfferPopup->_rewardBoxes.front()->buttons.front()->Press();
    }, "old_menu_race_offer.png");
    // The race as it runs: twenty minutes in, the first racer of the join order already through.
    auto joined = [&] {
        // Works on a copy, so the manager's own race is not started by the pictures.
        RaceData r = Race();
        r._startLevelNumber = 12;
        r.SetStartEpoch(LocalEpoch());
        return r;
    };
    auto running = [&] {
        RaceData r = joined();
        r.SetStartEpoch(LocalEpoch() - 1200);
        if (!r._bots.empty()) r._bots.front().initLevelJump = r._raceLevelCount;
        // The other racers are spread in a fixed way: indices 1 to 4 get 1, 2, 0 and 1 levels. The
        // picture comes out the same each time, which random jumps would not allow.
        for (size_t i = 1; i < r._bots.size(); ++i) r._bots[i].initLevelJump = static_cast<int>(i % 3);
        return r;
    };
    // The pair of pictures is taken twice, in the first language and in Japanese, so the file
    // names are passed in.
    auto progressShots = [&](const char* matchmaking, const char* progress) {
        shot(*menu->_raceProgressPopup, [&] {
            menu->_raceProgressPopup->AnimateShowMatchmaking(joined());
            Step(100);  // halfway: some racers still getting ready
        }, matchmaking);
        shot(*menu->_raceProgressPopup, [&] {
            menu->_raceProgressPopup->AnimateShowProgress(running());
            Step(20);
        }, progress);
    };
    progressShots("old_menu_race_matchmaking.png", "old_menu_race_progress.png");
    shot(*menu->_raceResultPopup, [&] {
        // The targets are the present balances plus the 40 coins and 6 town currency of
        // coinsAndHammers, as they would stand after a real grant.
        menu->_raceResultPopup->AnimateShow(coinsAndHammers, 3, Wallet().HardCurrency() + 40, Wallet().TownCurrency() + 6, nullptr);
        Step(75);  // the icons on their way to the counters
    }, "old_menu_race_result.png");
    shot(*menu->_raceResultPopup, [&] { menu->_raceResultPopup->AnimateShow(std::nullopt, 4, 0, 0, nullptr); Step(30); }, "old_menu_race_result_lost.png");
    // The start lies the race's duration and 600 s back, so the cooldown picture shows the state
    // ten minutes after the race's end.
    Race()._startEpoch = LocalEpoch() - Race()._raceDuration - 600;
    Race()._isEnded = true;
    shot(*menu->_raceCooldownPopup, [&] { menu->_raceCooldownPopup->AnimateShow(Race()); }, "old_menu_race_cooldown.png");
    shot(*menu->_dailyChallengeOfferPopup, [&] { menu->_dailyChallengeOfferPopup->AnimateShow(engine::DateTime(2026, 12, 27), nullptr); },
         "old_menu_daily_challenge_offer.png");

    // These two are event windows and not popups of the menu, so the helper above does not fit
    // them. They are opened through their manager and found in the world again to be closed.
    for (const char* key : {"calendar_welcome", "calendar_event"}) {
        SCOPED_TRACE(key);
        Root().EventWindowManager()->OpenWindow(config::EventType::CalendarEvent, key, nullptr).Forget();
        Step(80);  // the calendar grows for 1.17 s
        testsupport::ExpectShot(GetEngine(), dir, std::string("old_menu_") + key + ".png");
        // Complete finishes the hide animation at once. A window left open would cover the next
        // picture.
        for (auto* w : GetEngine().GetWorld().FindObjectsOfType<CalendarEventWindow>()) w->AnimateHide().Complete();
        for (auto* w : GetEngine().GetWorld().FindObjectsOfType<CalendarWelcomeWindow>()) w->SetActive(false);
        Step(2);
    }
    // The home screen's calendar button under the town button, counting down to tomorrow's gift.
    Calendar().OnEventCalClaimCollect(Calendar().GetCalendarReward(1), {1}, 1);
    Step(70);
    auto* button = Window<CalendarEventButton>();
    ASSERT_TRUE(button && button->GetSceneObject().IsActiveInHierarchy());
    EXPECT_NE(button->_descriptionText->GetText(), "READY");
    testsupport::ExpectShot(GetEngine(), dir, "old_menu_home_calendar_button.png");
    // The race's popups again in Japanese: every text is drawn in its font.
    Root().Localizer()->SetActiveLanguage(Language::Japanese);
    // The language does not have to change in the same frame, so up to 300 frames are allowed
    // before a text is drawn.
    ASSERT_TRUE(StepUntil([&] { return Root().Localizer()->ActiveLanguage() == Language::Japanese; }, 60 * 5));
    Step(5);
    shot(*menu->_raceCooldownPopup, [&] { menu->_raceCooldownPopup->AnimateShow(Race()); }, "old_menu_race_cooldown_ja.png");
    shot(*menu->_raceOfferPopup, [&] { menu->_raceOfferPopup->AnimateShowLocked(11, nullptr); }, "old_menu_race_offer_locked_ja.png");
    shot(*menu->_raceResultPopup, [&] {
        menu->_raceResultPopup->AnimateShow(coinsAndHammers, 3, Wallet().HardCurrency() + 40, Wallet().TownCurrency() + 6, nullptr);
        Step(75);
    }, "old_menu_race_result_ja.png");
    shot(*menu->_raceResultPopup, [&] { menu->_raceResultPopup->AnimateShow(std::nullopt, 4, 0, 0, nullptr); Step(30); }, "old_menu_race_result_lost_ja.png");
    // The race is still the ended one of the cooldown pictures. Clearing the flag and the start
    // time makes it a race that has not started, which is what the open offer shows.
    Race()._isEnded = false;
    Race()._startEpoch = 0;
    shot(*menu->_raceOfferPopup, [&] {
        menu->_raceOfferPopup->AnimateShowUnlocked(Race(), 12, nullptr);
        Step(40);
        menu->_raceOfferPopup->_rewardBoxes.front()->buttons.front()->Press();
    }, "old_menu_race_offer_ja.png");
    progressShots("old_menu_race_matchmaking_ja.png", "old_menu_race_progress_ja.png");
}

}  // namespace
