/*
 * Tests the state the game keeps in memory for one run: how often a popup placement was tried, the
 * statistics of a level, and the single flags behind RuntimeData's static accessors. The tests
 * write through those accessors and read the result back through them, or through
 * PopupService::CanShow, which depends on the same placement counts. The last test restarts the
 * engine and expects each field it set to be back at its default.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HomePopupData.h"
#include "app/PopupService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "support/EngineFixture.h"

namespace {

using namespace kinloom;

class RuntimeDataTest : public testsupport::EngineFixture {};

TEST_F(RuntimeDataTest, CanShowLetsAPlacementThroughEveryNthTry) {
    struct Case {
        int repeat;
        std::vector<bool> atCounts;  // CanShow after 0, 1, ... counted tries
    };
    // A repeat of 3 passes at counts 0, 3 and 6, the multiples of 3. Zero and negative repeats set
    // no limit, so they pass at every count.
    const std::vector<Case> cases = {
        {0, {true, true, true, true}},
        {-1, {true, true, true, true}},
        {3, {true, false, false, true, false, false, true}},
        {1, {true, true, true}},
    };
    for (const Case& c : cases) {
        // The repeat is part of the name, so each case has a count of its own that starts at 0.
        const std::string placement = "AfterInterstitial" + std::to_string(c.repeat);
        for (size_t count = 0; count < c.atCounts.size(); ++count) {
            // The check comes before the counting, so the index equals the tries counted so far.
            EXPECT_EQ(PopupService::CanShow(placement, c.repeat), c.atCounts[count])
                << "repeat " << c.repeat << ", count " << count;
            RuntimeData::HomePopupData().CountPlacement(placement);
        }
    }
    // Asking never counts, and never makes an entry.
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("SessionStart"), 0);
    EXPECT_TRUE(PopupService::CanShow("SessionStart", 3));
    // Looks into the map itself, because GetPlacementCount gives 0 for an absent entry as well.
    EXPECT_EQ(RuntimeData::HomePopupData().TimesPlacementTried.count("SessionStart"), 0u);
    // The row for repeat 3 has seven entries, and a try counts whether or not the popup could
    // show.
    EXPECT_EQ(RuntimeData::HomePopupData().GetPlacementCount("AfterInterstitial3"), 7);
}

TEST_F(RuntimeDataTest, StatisticsFormHasItsThreeGroupsInOrderAndResetKeepsTheAttempts) {
    RuntimeGameStats& stats = RuntimeData::GameplayStats();
    // Comparing the dumped text checks the order of groups and keys as well as the values.
    EXPECT_EQ(stats.GetAdditionalData().dump(),
              R"({"gameplay_data":{"hearts_count":0},)"
              R"("boosters_data":{"boosters_used":0,"erasers_used":0,"hints_used":0,"freeze_used":0},)"
              R"("monetization_data":{"rv_watched":0,"inter_watched":0,"iap_bought":0}})");

    // A level with two erasers, one hint and one rewarded video (and some of everything else).
    stats.Attempts = 4;
    stats.SetHearts(2);
    stats.IncrementErasers();
    stats.IncrementErasers();
    stats.IncrementHints();
    stats.IncrementFreeze();
    stats.IncrementRVWatched();
    stats.IncrementInterWatched();
    stats.IncrementInterWatched();
    stats.IncrementIapBought();
    stats.IncrementIapBought();
    stats.IncrementIapBought();
    // No call sets boosters_used: its 4 is the sum of 2 erasers, 1 hint and 1 freeze.
    EXPECT_EQ(stats.GetAdditionalData().dump(),
              R"({"gameplay_data":{"hearts_count":2},)"
              R"("boosters_data":{"boosters_used":4,"erasers_used":2,"hints_used":1,"freeze_used":1},)"
              R"("monetization_data":{"rv_watched":1,"inter_watched":2,"iap_bought":3}})");

    engine::Json before = stats.GetAdditionalData();
    stats.Reset();
    EXPECT_EQ(&RuntimeData::GameplayStats(), &stats);  // reset in place, never replaced
    EXPECT_EQ(stats.Attempts, 4);
    EXPECT_EQ(before["boosters_data"]["erasers_used"], 2);  // each call builds a new form
    const engine::Json after = stats.GetAdditionalData();
    // Hearts are cleared too, though they were set and not incremented.
    for (const auto& [group, values] : after.items())
        for (const auto& [key, value] : values.items()) EXPECT_EQ(value, 0) << group << "." << key;
}

TEST_F(RuntimeDataTest, EveryFieldStartsAgainInTheNextRun) {
    RuntimeData::SetRedesign(true);
    RuntimeData::SetSessionBuildingsBought(3);
    RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::DailyChallenge;
    RuntimeData::HomePopupData().CountPlacement("SessionStart");
    RuntimeData::GameplayStats().IncrementHints();
    RuntimeData::GameplayStats().Attempts = 2;
    RuntimeData::SetNoAdsExpireNotif(true);
    RuntimeData::SetBuyingPassMonth(engine::DateTime(2024, 5, 1));

    Restart();
    EXPECT_FALSE(RuntimeData::Redesign());
    EXPECT_EQ(RuntimeData::SessionBuildingsBought(), 0);
    EXPECT_FALSE(RuntimeData::HomePopupData().ComingFromLevelType.has_value());
    EXPECT_TRUE(RuntimeData::HomePopupData().TimesPlacementTried.empty());
    EXPECT_EQ(RuntimeData::GameplayStats().BoostersData.HintsUsed, 0);
    EXPECT_EQ(RuntimeData::GameplayStats().Attempts, 0);
    EXPECT_FALSE(RuntimeData::NoAdsExpireNotif());
    EXPECT_FALSE(RuntimeData::BuyingPassMonth().has_value());
}

}  // namespace
