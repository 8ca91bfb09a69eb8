/*
 * Tests the queue that shows the home screen's popups one after another: offers, daily reward,
 * race offer or result, and the daily-challenge offer. Boot() prepares a player and starts the
 * game, a test may then arrange more state, and Open() brings up the menu, which runs the first
 * pass; closing a popup leads to the next. OnScreen() turns what is visible into a name, so a
 * whole session can be compared as a list of strings. The ids in the menu's shown list and the
 * counters in RuntimeData carry state between passes, and several tests check when they are set
 * and cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyRewardPopup.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceData.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/NoAdsService.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/OldMenuOnClock.h"
#include "support/OfferFixture.h"

using namespace kinloom;

namespace {

// The old main menu on a clock of the test's, with fixture offers per placement. What is on screen is named by
// what shows it: "Offer <placement>" for the offer service, else the popup.
class OldHomeQueueTest : public OldMenuOnClockTest {
protected:

    // Started at `level` with offers for `placements`, interstitials unlocked (first login long ago), the
    // daily reward claimable or claimed today.
    GameManager& Boot(int level, const std::vector<std::string>& placements, bool claimable = true) {
        testsupport::WriteOfferConfig(dir / "game_config.json", placements);
        engine::Prefs::Current().SetString("first_login_time", std::to_string(kNow - 30 * 86400));
        SetClaimable(claimable);
        auto& gm = Started();
        gm.ProgressManager()->SetLevelNumber(level, false);
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        gm.RaceManager()->RefreshRaceData();
        return gm;
    }
    static OfferPopupService& Offers() { return LiveOpsSystem::Get<OfferPopupService>(); }
    RaceData& Race() { return Root().RaceManager()->GetCurrentRace(); }
    // Puts the race just past its end with the player through its last level. With a duration of
    // 3600 s the start lies 3610 s back, the race ended 10 s ago, and the player finished one
    // second after the start, well inside it. The final check confirms that the race itself sees
    // this as finished.
    void FinishRace() {
        RaceData& race = Race();
        race._isUnlocked = true;
        race._startEpoch = LocalEpoch() - race._raceDuration - 10;
        race._playerLastCompleteLevel = race.LastLevelNumber();
        race._playerLastCompleteEpoch = race._startEpoch + 1;
        ASSERT_EQ(race.GetRaceStatus(), RaceStatus::Finished);
    }

    // Offers are looked at first, then the menu's own popups, and an empty string means that none
    // of these is up. The placement is what follows "tlo_" in the offer's object name, so
    // "tlo_SessionStart" becomes "Offer SessionStart". The race progress and cooldown popups are
    // not reported.
    std::string OnScreen() {
        if (auto* popup = Offers().CurrentPopup()) {
            const std::string name = popup->GetSceneObject().GetName();
            return "Offer " + name.substr(name.find("tlo_") + 4);
        }
        if (menu->_dailyRewardPopup->IsShow()) return "DailyReward";
        if (menu->_raceOfferPopup->IsShow()) return "RaceOffer";
        if (menu->_raceResultPopup->IsShow()) return "RaceResult";
        if (menu->_dailyChallengeOfferPopup->IsShow()) return "DailyChallengeOffer";
        return "";
    }
    // Asks in the same order as OnScreen(), so it closes the popup that was just named. The menu's
    // popups are closed through their own buttons, as a player would, which for the daily reward
    // means collecting it.
    void CloseIt() {
        if (Offers().CurrentPopup()) Offers().DestroyCurrentPopup();
        else if (menu->_dailyRewardPopup->IsShow()) menu->_dailyRewardPopup->_button->Press();
        else if (menu->_raceOfferPopup->IsShow()) menu->_raceOfferPopup->_closeButton->Press();
        else if (menu->_raceResultPopup->IsShow()) menu->_raceResultPopup->_button->Press();
        else if (menu->_dailyChallengeOfferPopup->IsShow()) menu->_dailyChallengeOfferPopup->_closeButton->Press();
    }
    // Each popup in turn, closed once it has shown, until none follows.
    std::vector<std::string> Run() {
        std::vector<std::string> shown;
        for (int i = 0; i < 10; ++i) {
            // The next popup waits for the one before to finish its hide, and a collected daily reward first
            // flies its coins and hammers.
            if (!StepUntil([&] { return !OnScreen().empty(); }, 300)) break;
            shown.push_back(OnScreen());
            Step(45);  // shown in full, its buttons live
            CloseIt();
            StepUntil([&] { return OnScreen() != shown.back(); }, 120);
        }
        return shown;
    }
    void LeaveAndComeHome() {
        menu->ActivateNavButton(menu->GetNavButton("nav_challenge"));
        Step(2);
        menu->ActivateNavButton(menu->GetNavButton("nav_home"));
    }
};

using Popups = std::vector<std::string>;

TEST_F(OldHomeQueueTest, TheDuePopupsShowOneAtATimeInTheirOrder) {
    struct Case {
        const char* name;
        int level;
        bool claimable;
        std::vector<std::string> placements;
        std::function<void()> arrange;
        Popups shown;
    };
    // Level and placements decide what is due: at level 12 the race offer follows the daily
    // reward, while at level 7 the queue ends with the reward. Return offers need
    // ComingFromLevelType to be Default; after a Challenge the same placement shows nothing.
    const std::vector<Case> cases{
        {"session offers, then the no-ads offers", 7, false, {"SessionStart", "SessionStartNoAds"}, nullptr,
         {"Offer SessionStart", "Offer SessionStartNoAds"}},
        {"offers, the daily reward, the race offer", 12, true, {"SessionStart"}, nullptr, {"Offer SessionStart", "DailyReward", "RaceOffer"}},
        {"back from a main level: the return offers go on to the daily reward", 7, true, {"ReturnHome"},
         [] { RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::Default; }, {"Offer ReturnHome", "DailyReward"}},
        {"back from a challenge: no return offers", 7, false, {"ReturnHome"},
         [] { RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::Challenge; }, {}},
        {"a finished race's result", 12, false, {}, [this] { FinishRace(); }, {"RaceResult"}},
        {"the daily-challenge offer on its own", 9, false, {},
         [this] { Root().DailyChallengeManager()->AddOfferCompleteLevelCounter(3); }, {"DailyChallengeOffer"}},
        {"nothing due", 3, false, {}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh game, so nothing shown or counted in one case can hold back a
        // popup in the next.
        Restart();
        Boot(c.level, c.placements, c.claimable);
        // Runs after Boot() because the race and challenge managers must exist, and before Open()
        // because opening the menu already starts the queue.
        if (c.arrange) c.arrange();
        Open();
        EXPECT_EQ(Run(), c.shown);
        EXPECT_TRUE(menu->ShownHomePopupIds().empty()) << "the pass that starts nothing clears the list";
    }
}

TEST_F(OldHomeQueueTest, OnceAnIdIsRecordedTheDailyChallengeOfferWaitsUntilTheListIsCleared) {
    auto& gm = Boot(9, {});
    gm.DailyChallengeManager()->AddOfferCompleteLevelCounter(3);
    Open();
    ASSERT_TRUE(StepUntil([&] { return OnScreen() == "DailyReward"; }, 90));
    Step(45);
    // While the daily reward is up its id, 1002, is the only one listed. The challenge offer is
    // due as well, but it is tried only when the list is empty.
    EXPECT_EQ(menu->ShownHomePopupIds(), std::vector<int>{1002});
    menu->_dailyRewardPopup->_button->Press();
    // The collected coins land, the popup fades out, then the next pass runs.
    ASSERT_TRUE(StepUntil([&] { return menu->_dailyRewardPopup->_canvasGroup->GetAlpha() < 0.01f; }, 60 * 6));
    Step(30);
    EXPECT_EQ(OnScreen(), "") << "1002 was listed: the offer is not tried, and the empty pass clears the list";
    EXPECT_TRUE(menu->ShownHomePopupIds().empty());
    // The offer was passed over, not used up, which is why the next pass can still show it. That
    // pass is started by hand here and lists the offer's own id, 1005.
    EXPECT_FALSE(gm.DailyChallengeManager()->IsOfferShown());
    menu->CheckToShowHomePopups();
    Step(30);
    EXPECT_EQ(OnScreen(), "DailyChallengeOffer") << "with the list empty";
    EXPECT_EQ(menu->ShownHomePopupIds(), std::vector<int>{1005});
    menu->ActivateNavButton(menu->GetNavButton("nav_challenge"));
    Step(2);
    EXPECT_TRUE(menu->ShownHomePopupIds().empty()) << "leaving the home tab clears the list";
}

TEST_F(OldHomeQueueTest, ReturnOffersRecord1007AndTheirCloseRerunsTheQueueWithoutThem) {
    Boot(7, {"ReturnHome"}, false);
    RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::Default;
    Open();
    ASSERT_TRUE(StepUntil([&] { return OnScreen() == "Offer ReturnHome"; }, 90));
    Step(45);
    EXPECT_TRUE(menu->ShownHomePopupIds().empty()) << "1007 recorded, nothing else started, and the pass ends with an empty list";
    // The level type is used up by the pass that shows the return offers. That is what keeps the
    // rerun after the close from offering them again.
    EXPECT_FALSE(RuntimeData::HomePopupData().ComingFromLevelType.has_value());
    Offers().DestroyCurrentPopup();
    Step(60);
    EXPECT_EQ(OnScreen(), "") << "the rerun has no return offers any more";
}

TEST_F(OldHomeQueueTest, OnlyTheQueuesOwnPopupsCountAsShown) {
    // Nothing is due for this player, so the queue stays idle and each popup below is on screen
    // only because the test shows it.
    Boot(7, {}, false);
    Open();
    Step(30);
    struct Row {
        const char* name;
        MenuPopup* popup;
        bool counts;
    };
    for (const Row& r : {Row{"race progress", menu->_raceProgressPopup.Get(), false}, Row{"race cooldown", menu->_raceCooldownPopup.Get(), false},
                         Row{"race offer", menu->_raceOfferPopup.Get(), true}, Row{"race result", menu->_raceResultPopup.Get(), true},
                         Row{"daily reward", menu->_dailyRewardPopup.Get(), true}, Row{"daily-challenge offer", menu->_dailyChallengeOfferPopup.Get(), true}}) {
        SCOPED_TRACE(r.name);
        r.popup->AnimateShow();
        Step(2);
        EXPECT_EQ(menu->IsAnyHomePopupsShown(), r.counts);
        // Hidden before the next row, so that each answer depends on that row's popup alone.
        r.popup->CompleteHide();
        Step(2);
    }
}

TEST_F(OldHomeQueueTest, LockedInterstitialsCountTheNoAdsPlacementWithoutOffering) {
    testsupport::WriteOfferConfig(dir / "game_config.json", {"SessionStartNoAds"});
    // Boot() is not used here because it dates the first login 30 days back, which unlocks
    // interstitials.
    engine::Prefs::Current().SetString("first_login_time", std::to_string(kNow));  // a new player: interstitials locked
    SetClaimable(false);
    auto& gm = Started();
    gm.ProgressManager()->SetLevelNumber(2, false);
    ASSERT_FALSE(gm.IsIntAdsUnlocked());
    Open();
    Step(60);
    EXPECT_EQ(OnScreen(), "");
    // The placement is counted as tried although no offer appeared, and that count keeps the
    // second pass from trying it again.
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("SessionStartNoAds"), 1);
    menu->CheckToShowHomePopups();
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("SessionStartNoAds"), 1) << "not tried again in the run";
}

TEST_F(OldHomeQueueTest, TemporaryNoAdsRemindsAtMostThreeTimesAndTheHistoryIsSaved) {
    Boot(7, {});
    struct Row {
        double hoursLeft;
        bool active;
        const char* recorded;  // none: nothing due
    };
    // The rows build on one another, since the history of recorded reminders is kept between them.
    // The third and fourth have the same input, but the expiry reminder is already in the history
    // by then, so the fourth records nothing and returns false.
    for (const Row& r : {Row{30, true, "reminder_one_day"}, Row{20, true, "reminder_three_days"}, Row{0, false, "reminder_expired"},
                         Row{0, false, nullptr}}) {
        SCOPED_TRACE(r.hoursLeft);
        // Cleared for each row, so that a flag found set afterwards comes from this call and not
        // from the row before.
        RuntimeData::SetNoAdsExpireNotif(false);
        EXPECT_EQ(GenericPersonalData::RecordDueNoAdsReminder(r.active, engine::TimeSpan::FromHours(r.hoursLeft)), r.recorded != nullptr);
        EXPECT_EQ(RuntimeData::NoAdsExpireNotif(), r.recorded != nullptr);
        if (r.recorded) {
            // The file is read straight after the call, with no frame stepped in between, so the
            // record must have been written within it.
            EXPECT_NE(testsupport::ReadFile(dir / "GenericPersonalData.dat").find(r.recorded), std::string::npos) << "saved at once";
        }
    }
}

TEST_F(OldHomeQueueTest, AnUnreadableGenericRecordIsMovedAsideAndReadAsNoReminders) {
    // Written before the game starts, so that the game meets the broken file when it loads the
    // record.
    testsupport::WriteFile(dir / "GenericPersonalData.dat", "{not json");
    Boot(7, {});
    EXPECT_TRUE(PersonalDataManager::Instance().GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders.empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "GenericPersonalData.dat.bad"));
    // The replacement record is usable: its history is empty, so a pass that is no longer active
    // gets its expiry reminder recorded as for a new player.
    EXPECT_TRUE(GenericPersonalData::RecordDueNoAdsReminder(false, engine::TimeSpan()));
}

}  // namespace
