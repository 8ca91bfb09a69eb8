/*
 * Loads a remote chest list and a local one and checks which win counts and coins the game's
 * manager and the lobby's service end up with. Remote() gives the configuration that StartWith
 * puts in place, LocalChests() the settings for LoadSettings; a remote chest pays 7 coins and a
 * local one 50, so the payout tells the source. The order is configuration, then LoadSettings,
 * then OverrideDailyChallengeMilestones, which replaces the local chests or leaves them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Clock.h"
#include "app/DailyChallengeService.h"
#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "game/GameFixture.h"
#include "game/GameItem.h"

using namespace kinloom;

namespace {

// A remote chest list with those win counts, every chest paying 7 coins; none at all without counts.
std::string Remote(const std::optional<std::vector<int>>& counts) {
    engine::Json general = {{"id", "general"}};
    engine::Json milestones = engine::Json::array();
    if (counts) {
        engine::Json ids = engine::Json::array();
        for (size_t i = 0; i < counts->size(); ++i) {
            // The ids are built from the index, m0, m1 and so on, so the id list and the milestone
            // records stay paired.
            milestones.push_back({{"id", "m" + std::to_string(i)}, {"Milestone", (*counts)[i]}, {"Generator", "g7"}});
            ids.push_back("m" + std::to_string(i));
        }
        general["DailyChallangeMilestones"] = ids;
    }
    // The records lead on from one another: g7 pays the fixed reward a7, whose amount comes from
    // range r7. Min and Max are both 7, so the payout is no matter of chance.
    engine::Json doc = {{"models",
                         {{"MilestoneReward", milestones},
                          {"RandomRange", {{{"id", "r7"}, {"Min", 7}, {"Max", 7}, {"Multiple", 1}}}},
                          {"RandomCurrencyAmount", {{{"id", "a7"}, {"Range", "r7"}, {"Type", 1}}}},
                          {"RandomCurrencyGenerator", {{{"id", "g7"}, {"FixedRewards", {"a7"}}, {"AdditionalRandomRewards", engine::Json::array()}}}},
                          {"General", {general}}}}};
    return doc.dump();
}

// Three local chests at 3, 10 and 27 wins paying 50 coins each, as the game manager settings give them.
engine::Json LocalChests() {
    // Equal bounds make the amount exactly 50, and the empty list of additional generators adds
    // nothing to it.
    engine::Json table = {{"_fixedGenData", {{"_genName", "coins"}, {"_hardCurrencyRange", {{"_minValue", 50}, {"_maxValue", 50}, {"_step", 1}}}}},
                          {"_addiGensData", engine::Json::array()}};
    return {{"chestWinCounts", {3, 10, 27}}, {"chestRewards", {table, table, table}}};
}

class DailyChallengeChestsTest : public GameTest {
protected:
    // The service is built from repos and progress, so both must stay declared above it: members
    // are initialised in the order of declaration.
    LocalReposService& repos = engine::SceneObject::Create("Repos").AddComponent<LocalReposService>();
    ProgressService progress{engine::MessageBus::Current()};
    DailyChallengeService service{repos, progress, [] { return true; }};
};

// A list that fails is refused whole: 5, 3, 12 leaves the counts at 3, 10, 27 and the coins at 50.
// A list that is only too long is cut: of 5, 12, 30, 40 the first three apply.
TEST_F(DailyChallengeChestsTest, OnlyARisingRemoteListSetsTheChestsAndNeverMoreOfThemThanThereAre) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> remote;
        std::vector<int> winCounts;  // both generations'
        int firstChestCoins;
        const char* logged;
    };
    const Case cases[] = {
        {"a rising list", std::vector<int>{5, 12, 30}, {5, 12, 30}, 7, nullptr},
        {"one milestone more than chests", std::vector<int>{5, 12, 30, 40}, {5, 12, 30}, 7, "4 entries for 3 chests"},
        {"a list that falls", std::vector<int>{5, 3, 12}, {3, 10, 27}, 50, "5, 3, 12 do not rise"},
        {"a list that stands still", std::vector<int>{5, 5, 12}, {3, 10, 27}, 50, "do not rise"},
        {"a first chest at no win", std::vector<int>{0, 5, 12}, {3, 10, 27}, 50, "do not rise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(Remote(c.remote));
        engine::LogCapture log;
        // The manager is new for each case because it takes the override once. The service is
        // shared by the cases and has to follow the configuration of the moment.
        GameDailyChallengeManager daily;
        daily.LoadSettings(LocalChests());
        daily.OverrideDailyChallengeMilestones();
        EXPECT_EQ(daily.ChestWinCounts(), c.winCounts);
        EXPECT_EQ(service.GetAllMilestones(), c.winCounts) << "the lobby's chests agree";
        EXPECT_EQ(daily.SafeGetChestReward(0).HardCurrency(), c.firstChestCoins);
        EXPECT_EQ(service.SafeGetChestReward(3), std::nullopt) << "no fourth chest";
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << "the refusal or the surplus is logged";
        }
        // Once per run: a later list changes nothing.
        StartWith(Remote(std::vector<int>{1, 2, 3}));
        // 1, 2, 3 rises and would be taken by a new manager, so unchanged counts show that the
        // first call settled the matter, even where it refused its list.
        daily.OverrideDailyChallengeMilestones();
        EXPECT_EQ(daily.ChestWinCounts(), c.winCounts);
    }
}

TEST_F(DailyChallengeChestsTest, WithoutARemoteListTheLocalChestsStayAndTheNextCallTriesAgain) {
    StartWith(Remote(std::nullopt));
    GameDailyChallengeManager daily;
    daily.LoadSettings(LocalChests());
    daily.OverrideDailyChallengeMilestones();
    EXPECT_EQ(daily.ChestWinCounts(), (std::vector<int>{3, 10, 27}));
    EXPECT_EQ(daily.SafeGetChestReward(2).HardCurrency(), 50);
    // An absent list differs from a refused one: here the service returns no counts, after a
    // refusal it returns 3, 10, 27.
    EXPECT_TRUE(service.GetAllMilestones().empty()) << "the lobby has no chests of its own";
    StartWith(Remote(std::vector<int>{5, 12, 20}));
    // The same manager takes the list now, without another LoadSettings: a call that found no list
    // does not use up the one override.
    daily.OverrideDailyChallengeMilestones();
    EXPECT_EQ(daily.ChestWinCounts(), (std::vector<int>{5, 12, 20}));
    EXPECT_EQ(daily.SafeGetChestReward(2).HardCurrency(), 7);
}

}  // namespace
