/*
 * Checks the daily challenge service against a hand-set clock: which level a date gets, which day
 * to offer next, when play is free, and how wins, chests, passes and the pass product behave. The
 * fixture loads a remote configuration and a level list, and the tests then move the clock with
 * Today and write wins through the service. The progress record lives both in memory and in a
 * file, so cases that need a blank start drop both. Passes and wins are kept per month, which is
 * why many calls accept any day of the month they mean.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DailyChallengeService.h"
#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "game/GameFixture.h"
#include "game/GameItem.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferService.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::DateTime;

namespace {

// Chests at 3, 10 and 27 wins, 40 coins a win, and today's level needs an advertisement after its first start.
constexpr const char* kRemote = R"({"models": {
  "MilestoneReward": [{"id": "m3", "Milestone": 3}, {"id": "m10", "Milestone": 10}, {"id": "m27", "Milestone": 27}],
  "General": [{"id": "general", "DailyChallangeMilestones": ["m3", "m10", "m27"], "DailyChallengeCoinReward": 40,
               "RVGateCalendarAfterPlay": true}]}})";

DateTime D(int y, int m, int d) { return DateTime(y, m, d); }

// Installs its own clock as the game clock before the configuration is loaded. Members are built
// in the order they are declared, so service must stay below repos and progress, which it is
// given.
class DailyChallengeServiceTest : public GameTest {
protected:
    DailyChallengeServiceTest() {
        engine::Clock::SetGame(&clock);
        StartWith(kRemote);
        SetLevels(40);
    }
    // The game clock points at a member of this object, so it has to be taken back before that
    // member is destroyed.
    ~DailyChallengeServiceTest() override { engine::Clock::SetGame(nullptr); }

    void SetLevels(int count) {
        repos._dailyChallengeLevels.clear();
        for (int i = 0; i < count; ++i) repos._dailyChallengeLevels.push_back("daily_" + std::to_string(i));
    }
    // Local noon of that day on the game clock.
    void Today(int y, int m, int d) { clock.Set(DateTime(y, m, d, 12, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime()); }
    // A new run over no record.
    void ForgetRecord() {
        // The instance and the file go together: a fresh instance alone could still find the old
        // wins on disk.
        PersonalDataManager::Instance().ResetInstance();
        std::filesystem::remove(dir.Path() / "DailyChallenge.dat");
    }
    // Both ends are included, and a from above to records nothing.
    void WinDays(int y, int m, int from, int to) {
        for (int d = from; d <= to; ++d) service.RecordWin(D(y, m, d));
    }

    engine::ManualClock clock;
    engine::Lifetime owner;
    LocalReposService& repos = engine::SceneObject::Create("Repos").AddComponent<LocalReposService>();
    ProgressService progress{engine::MessageBus::Current()};
    // The store check looks at storeReady when it is asked, so a test can flip the flag in the
    // middle of its run.
    DailyChallengeService service{repos, progress, [this] { return storeReady; }};
    bool storeReady = true;
};

}  // namespace

TEST_F(DailyChallengeServiceTest, TheLevelOfADateCyclesFromTheFirstOfJanuary) {
    struct Case {
        int levels;
        DateTime date;
        int asset;
    };
    // The index is the number of days since 1 January, modulo the level count. 9 February is 39
    // days on and gets level 39; the next day is 40 on and wraps to 0. With seven levels, 365 mod
    // 7 is 1 and 364 mod 7 is 0.
    const Case cases[] = {
        {40, D(2025, 1, 1), 0},   {40, D(2025, 2, 9), 39}, {40, D(2025, 2, 10), 0},
        {40, D(2024, 12, 31), 5},  // day 366 of a leap year: 365 mod 40
        {7, D(2024, 12, 31), 1},   {7, D(2025, 12, 31), 0},
    };
    for (const auto& c : cases) {
        SetLevels(c.levels);
        EXPECT_EQ(service.GetLevelPrefab(c.date), "daily_" + std::to_string(c.asset)) << c.levels << " " << c.date.ToString();
    }
    SetLevels(0);
    EXPECT_EQ(service.GetLevelPrefab(D(2025, 3, 1)), std::nullopt) << "no level, not a division by zero";
    SetLevels(40);
    // The service was built with a reference to this component, so it has to notice the removal
    // instead of reading through it. Nothing may use repos after this point.
    engine::DestroyImmediate(repos);
    Step();
    EXPECT_EQ(service.GetLevelPrefab(D(2025, 3, 1)), std::nullopt) << "no level once the boot scene's catalogues are gone";
}

TEST_F(DailyChallengeServiceTest, TheLatestPlayDateIsTheLatestUnwonDayUpToTodayOrTheWholeMonthWithItsPass) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        DateTime today;
        std::optional<DateTime> expected;
    };
    // With the pass, days after today count too, so 3 March yields 31 March. Without it the search
    // goes back from today and passes into February once 1 to 3 March are won.
    const Case cases[] = {
        {"today, not won", [] {}, D(2025, 3, 15), D(2025, 3, 15)},
        {"the latest earlier unwon day", [this] { WinDays(2025, 3, 14, 15); }, D(2025, 3, 15), D(2025, 3, 13)},
        {"with the pass the month's last day", [this] { service.SetHasPass(3, 2025, true); }, D(2025, 3, 3), D(2025, 3, 31)},
        {"the previous month once this one is won up to today", [this] { WinDays(2025, 3, 1, 3); }, D(2025, 3, 3),
         D(2025, 2, 28)},
        {"none after five fully won months before", [this] {
             WinDays(2025, 3, 1, 3);
             for (auto [y, m] : {std::pair{2025, 2}, {2025, 1}, {2024, 12}, {2024, 11}, {2024, 10}})
                 WinDays(y, m, 1, DateTime::DaysInMonth(y, m));
         },
         D(2025, 3, 3), std::nullopt},
    };
    for (const auto& c : cases) {
        // The cases share one service, so wins and passes of the case before must be gone before
        // setup writes its own.
        ForgetRecord();
        Today(c.today.Year(), c.today.Month(), c.today.Day());
        c.setup();
        EXPECT_EQ(service.GetLatestPlayDate(), c.expected) << c.what;
    }
    // Six months back is one too many.
    ForgetRecord();
    Today(2025, 3, 3);
    WinDays(2025, 3, 1, 3);
    // October is left open here. It is the fifth month before March and still within the search,
    // so its last day is the answer; in the case above it was won too, and September was not
    // tried.
    for (auto [y, m] : {std::pair{2025, 2}, {2025, 1}, {2024, 12}, {2024, 11}}) WinDays(y, m, 1, DateTime::DaysInMonth(y, m));
    EXPECT_EQ(service.GetLatestPlayDate(), D(2024, 10, 31));
}

TEST_F(DailyChallengeServiceTest, TodayIsFreeUntilItsFirstStartAndAnotherDayOnlyWithItsMonthsPass) {
    Today(2025, 3, 15);
    EXPECT_TRUE(service.IsFreePlay(D(2025, 3, 15)));
    service.RecordPlay(D(2025, 3, 15));
    EXPECT_FALSE(service.IsFreePlay(D(2025, 3, 15))) << "started once, won or not";
    EXPECT_FALSE(service.IsFreePlay(D(2025, 3, 14)));
    EXPECT_FALSE(service.IsFreePlay(D(2025, 3, 16)));
    int passes = 0;
    service.PassActiveCallback.Add(owner, [&](DateTime) { ++passes; });
    // The pass lifts both limits within March: the 14th opens although it is not today, and the
    // 15th although it was already started.
    service.SetHasPass(D(2025, 3, 1), true);
    EXPECT_TRUE(service.IsFreePlay(D(2025, 3, 14)));
    EXPECT_TRUE(service.IsFreePlay(D(2025, 3, 15)));
    EXPECT_EQ(passes, 1);

    // The configuration is replaced by one without the advertisement gate. The date moves to April
    // because the March pass would make the days free anyway and hide the difference.
    DataEditor::Reset();
    sdk::liveops::ConfigService::ResetInstance();
    StartWith(R"({"models": {"General": [{"id": "general"}]}})");
    Today(2025, 4, 15);
    service.RecordPlay(D(2025, 4, 15));
    EXPECT_TRUE(service.IsFreePlay(D(2025, 4, 15))) << "without the gate today stays free after its start";
    EXPECT_FALSE(service.IsFreePlay(D(2025, 4, 14)));
}

TEST_F(DailyChallengeServiceTest, ChestsOpenAtTheirMilestonesOnce) {
    Today(2025, 3, 15);
    EXPECT_EQ(service.GetAllMilestones(), (std::vector<int>{3, 10, 27}));
    WinDays(2025, 3, 1, 3);
    // The 9th only names the month. Three wins reach the first milestone, index 0; once that chest
    // is claimed the next needs 10 wins, so there is none to claim and the answer is -1.
    EXPECT_EQ(service.GetClaimableChestIndex(D(2025, 3, 9)), 0);
    service.RecordChestClaimed(D(2025, 3, 9), 0);
    EXPECT_EQ(service.GetClaimableChestIndex(D(2025, 3, 9)), -1);

    // April has no wins, so a claim is recorded without comparing it with the milestone. The
    // chests before it read as unclaimed.
    service.RecordChestClaimed(D(2025, 4, 1), 2);
    EXPECT_EQ(service.GetMonthProgress(4, 2025).isChestsClaimed, (std::vector<bool>{false, false, true}));
    EXPECT_NE(testsupport::ReadFile(dir.Path() / "DailyChallenge.dat").find(R"("is_chests_claimed":[false,false,true])"),
              std::string::npos);
    EXPECT_EQ(service.SafeGetChestReward(3), std::nullopt);
    EXPECT_EQ(service.GetRewards(), (std::vector<SimpleGameItem>{SimpleGameItem::Coins(40)}));
    EXPECT_EQ(service.GetTotalWinCount(), 3);
}

TEST_F(DailyChallengeServiceTest, AMonthACallerHoldsStaysTheRecordsWhileOtherMonthsAreMade) {
    Today(2025, 3, 15);
    // The reference must survive 24 more months being added. Storage that moved its elements as it
    // grew would leave it dangling, and the win below would be lost to the service.
    DailyChallengeMonthProgress& march = service.GetMonthProgress(3, 2025);
    for (int back = 1; back <= 24; ++back) service.GetMonthProgress(D(2025, 3, 1).AddMonths(-back));
    march.AddWonDay(D(2025, 3, 2));
    EXPECT_TRUE(service.HasWon(D(2025, 3, 2)));
}

TEST_F(DailyChallengeServiceTest, TheOfferShowsOnceAboveLevelEightAfterThreeLevelsOfTheRun) {
    // The stored level is read by Initialize and becomes the start of the run, so level 9 is the
    // first that is three levels on.
    engine::Prefs::Current().SetInt(ProgressService::prefKeyLevelLinear, 6);
    progress.Initialize();
    struct Case {
        int level;
        std::optional<int> override;
        bool open;
    };
    // The override stands in for the level only in the comparison with eight. With 8 and override
    // 9 the run is just two levels long, and with 9 and override 8 the level is too low, so both
    // stay closed.
    const Case cases[] = {{9, {}, true}, {8, {}, false}, {8, 9, false}, {9, 8, false}, {10, 20, true}};
    for (const auto& c : cases) {
        progress.SetLevelNumber(c.level, false);
        EXPECT_EQ(service.IsOfferCanShow(c.override), c.open) << c.level << " " << c.override.value_or(0);
    }
    progress.SetLevelNumber(9, false);
    service.SetIsOfferShown(true);
    EXPECT_FALSE(service.IsOfferCanShow());
}

TEST_F(DailyChallengeServiceTest, ARewardBagActivatesThePassOfItsMonthAndThePassIsBuyableWhileADayIsOpen) {
    Today(2024, 5, 10);
    GameItem none;
    service.ProcessReward(none);
    // An empty bag must not even create a month in the record.
    EXPECT_TRUE(PersonalDataManager::Instance().GetPersonalData<DailyChallengePersonalData>().MonthProgresses().empty());
    EXPECT_TRUE(service.IsIAPPassBuyable(D(2024, 5, 1)));
    storeReady = false;
    EXPECT_FALSE(service.IsIAPPassBuyable(D(2024, 5, 1))) << "not before the store is ready";
    storeReady = true;

    GameItem may;
    // The month is written as year times 100 plus month, so 202405 is May 2024.
    may.SetDailyChallengePass(202405);
    service.ProcessReward(may);
    EXPECT_TRUE(service.IsIAPPassBought(D(2024, 5, 20)));
    EXPECT_FALSE(service.IsIAPPassBought(D(2024, 6, 1)));
    EXPECT_FALSE(service.IsIAPPassBuyable(D(2024, 5, 1)));
    WinDays(2024, 6, 1, 30);
    EXPECT_FALSE(service.IsIAPPassBuyable(D(2024, 6, 1))) << "every day won";

    service.SetAllPasses(true);
    // From today's month, May 2024, back to December 2023 makes six months, the same reach as the
    // search for the latest play date; November falls outside.
    for (auto [y, m] : {std::pair{2024, 5}, {2024, 4}, {2023, 12}}) EXPECT_TRUE(service.IsIAPPassBought(D(y, m, 1))) << m;
    EXPECT_FALSE(service.IsIAPPassBought(D(2023, 11, 1)));
}

TEST_F(DailyChallengeServiceTest, ThePassProductIsThatOfTheFirstInAppTimeLimitedOfferOfItsPlacement) {
    EXPECT_EQ(service.GetActiveProductId(), "") << "no placement";
    StartWith(R"({"models": {
      "MyStoreItem": [{"id": "si_soft", "Price": {"Type": 1, "Items": [{"ItemId": "coins", "Count": 5}]}},
                      {"id": "si_virtual", "Price": {"Type": 0, "ProductId": "virtual_pass", "IsVirtual": true}},
                      {"id": "si_pass", "Price": {"Type": 0, "ProductId": "kinloom.daily_pass"}}],
      "OfferTLO": [{"id": "soft", "StoreItem": "si_soft"}, {"id": "virtual", "StoreItem": "si_virtual"},
                   {"id": "pass", "StoreItem": "si_pass"}]}})");
    // Wraps a configured offer as an active one, so that a placement can be filled by hand.
    auto offer = [](const char* id) {
        return std::make_shared<TLOData>(sdk::liveops::ActiveOffer{}, DataEditor::GetModelByUnnyId<config::OfferTLO>(id));
    };
    auto& placements = LiveOpsSystem::Get<OfferService>().popupPlacements;
    // The first offer is priced in coins and the second is a virtual product, so neither counts as
    // an in-app purchase and the product id stays empty.
    placements["DailyPass"] = {offer("soft"), offer("virtual")};
    EXPECT_EQ(service.GetActiveProductId(), "");
    // The placement is looked at anew on each call: the offer added here is found without a
    // restart, behind the two that are passed over.
    placements["DailyPass"].push_back(offer("pass"));
    EXPECT_EQ(service.GetActiveProductId(), "kinloom.daily_pass");
}
