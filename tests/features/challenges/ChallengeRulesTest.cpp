/*
 * Checks the rules for challenge progress: what the records store, how stars and coins follow from
 * a result, which challenges are offered, and when star milestones pay. The records are reached
 * through PersonalDataManager, which loads them from the data folder on first use, so dropping its
 * instance stands for a restart. The managers under test are built locally and read those same
 * shared records. The cloud test sends both records through a saved game and back, to show that a
 * claimed milestone stays claimed on another device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include <nlohmann/json.hpp>
#include "features/challenges/ChallengeLevel.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameFixture.h"
#include "platform/GameCloudSaveManager.h"
#include "sdk/savedgames/SavedGames.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

class ChallengeRules : public GameTest {
protected:
    static ChallengePersonalData& Challenges() { return PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>(); }
    static ChallengeStarPersonalData& StarRecord() { return PersonalDataManager::Instance().GetPersonalData<ChallengeStarPersonalData>(); }
    static std::filesystem::path File(const std::string& name) { return engine::DataFolder::Path() / name; }
    // As the next run finds the folder.
    static void RestartWith(const std::string& name, const std::string& text) {
        // The file has to be in place before the instance is dropped, since the next access to a
        // record reads it from there.
        testsupport::WriteFile(File(name), text);
        PersonalDataManager::ResetInstance();
    }
    // Challenge stars summing to `stars`, three per entry.
    static void Collect(int stars) {
        // Seven stars become wins of 3, 3 and 1 for `challenge1` to `challenge3`. A record keeps
        // its best result, so calling this again with a larger total raises the sum to that total
        // and does not add to it: 12 and then 15 gives 15.
        for (int i = 1; stars > 0; ++i, stars -= 3) Challenges().RecordWin("challenge" + std::to_string(i), std::min(stars, 3), 10);
    }
    GameChallengeStarManager Milestones(std::vector<int> reqs) {
        GameChallengeStarManager stars;
        std::vector<ChallengeStarMilestone> list;
        // Each number is the stars needed on top of the milestone before, not a running total: {5,
        // 10, 15} is reached at 5, 15 and 30 stars. Ids run from `m1`.
        for (size_t i = 0; i < reqs.size(); ++i) list.push_back({"m" + std::to_string(i + 1), reqs[i], 40});
        stars.SetMilestones(list);
        return stars;
    }
};

TEST_F(ChallengeRules, TheRecordWritesItsKeysInOrderKeepsTheBestAndSurvivesARestart) {
    Challenges().RecordWin("challenge2", 3, 40);
    Challenges().RecordWin("challenge2", 2, 55);
    Challenges().RecordLose("challenge1");
    Challenges().GetOrCreateData("challenge3").SetIsUnlocked(true);
    PersonalDataManager::Instance().SavePersonalData<ChallengePersonalData>();
    // Items stand in the order they were first touched, not by id. For `challenge2` the best stars
    // (3, first win) and the best time left (55, second win) are kept separately, so they can come
    // from different wins. A loss counts an attempt but does not unlock, and an unlock counts no
    // attempt.
    EXPECT_EQ(testsupport::ReadFile(File("Challenge.dat")),
              R"({"challenge_items":[{"id":"challenge2","is_unlocked":false,"attempt_count":2,"star_count":3,"time_left":55},)"
              R"({"id":"challenge1","is_unlocked":false,"attempt_count":1,"star_count":0,"time_left":0},)"
              R"({"id":"challenge3","is_unlocked":true,"attempt_count":0,"star_count":0,"time_left":0}]})");
    PersonalDataManager::ResetInstance();
    EXPECT_EQ(Challenges().GetCollectedStarCount(), 3);
    EXPECT_EQ(Challenges().GetOrCreateData("challenge1").AttemptCount, 1);
    EXPECT_TRUE(Challenges().GetOrCreateData("challenge3").IsUnlocked);
}

TEST_F(ChallengeRules, ASectionWithoutItsKeyKeepsTheRecord) {
    Challenges().RecordWin("challenge1", 2, 10);
    Challenges().Deserialize(R"({"other":1})");
    // Data that lacks the key is taken as saying nothing about this record, so it must not reset
    // progress to zero.
    EXPECT_EQ(Challenges().GetCollectedStarCount(), 2);
    StarRecord().SetLastClaimedStar(15);
    StarRecord().Deserialize(R"({})");
    EXPECT_EQ(StarRecord().LastClaimedStar(), 15);
    // With the key, the list is rebuilt, a repeated id once.
    Challenges().Deserialize(R"({"challenge_items":[{"id":"challenge4","star_count":1},{"id":"challenge4","star_count":3}]})");
    ASSERT_EQ(Challenges().ChallengesData().size(), 1u);
    // The first entry of a repeated id wins, even though the second has more stars.
    EXPECT_EQ(Challenges().GetCollectedStarCount(), 1);
}

TEST_F(ChallengeRules, UnreadableRecordsAreMovedAsideAndReadAsNoProgress) {
    for (const char* name : {"Challenge.dat", "ChallengeStar.dat"}) {
        SCOPED_TRACE(name);
        RestartWith(name, "{not json");
        // Records load on first access, so the capture has to start before the reads below or it
        // would miss the load error.
        engine::LogCapture capture;
        EXPECT_EQ(Challenges().GetCollectedStarCount(), 0);
        EXPECT_EQ(StarRecord().LastClaimedStar(), 0);
        EXPECT_TRUE(std::filesystem::exists(File(std::string(name) + ".bad"))) << "kept aside";
        EXPECT_GT(capture.Count(engine::LogLevel::Error, "Load"), 0);
        std::filesystem::remove(File(std::string(name) + ".bad"));
    }
}

TEST_F(ChallengeRules, StarsFollowTheSecondsUsedAndCoinsTheStarCount) {
    ChallengeLevel level;
    level.SetRewards(std::vector<SimpleGameItem>{SimpleGameItem::Hammers(5), SimpleGameItem::Coins(100)});
    struct Case {
        int seconds, stars;
    };
    // The limits are 60, 90 and 120 seconds. The first two are inclusive, so 60 still gives three
    // stars and 61 gives two, but at 120 the time is up and no star is left.
    for (const Case& c : {Case{0, 3}, Case{60, 3}, Case{61, 2}, Case{90, 2}, Case{119, 1}, Case{120, 0}})
        EXPECT_EQ(level.GetStarCount(c.seconds), c.stars) << c.seconds;
    // Coins are the reward's 100 times the stars over three, rounded down: 33, 66, 100.
    // Multiplying before dividing matters, as 100 / 3 * 3 would pay 99. The hammers in the list
    // play no part.
    EXPECT_EQ(level.GetStarHardCurrencyReward(1), 33);
    EXPECT_EQ(level.GetStarHardCurrencyReward(2), 66);
    EXPECT_EQ(level.GetStarHardCurrencyReward(3), 100);
    EXPECT_EQ(level.GetStarHardCurrencyReward(0), 0);
    EXPECT_EQ(level.GetStarHardCurrencyReward(3) - level.GetStarHardCurrencyReward(1), 67) << "one to three stars";
}

TEST_F(ChallengeRules, PerNumberListsReadTheirEndsAndAttemptedChallengesBecomeUnlocked) {
    GameChallengeManager challenges;
    challenges.SetChallengeCount(4);
    EXPECT_EQ(challenges.GetFreeAttemptCount(3), 1) << "the default: one free attempt each";
    challenges.SetUnlockCosts({100, 200});
    challenges.SetHardCurrencyRewards({0, 50});
    // Number 0 falls before the list and reads its first cost; 9 falls past its end and reads the
    // last.
    EXPECT_EQ(challenges.GetUnlockCost(0), 100);
    EXPECT_EQ(challenges.GetUnlockCost(9), 200);
    // Challenge 1 has a reward of 0 coins, which gives an empty list and not an item of zero
    // coins.
    EXPECT_TRUE(challenges.GetRewards(1).empty());
    EXPECT_EQ(challenges.GetRewards(4), std::vector<SimpleGameItem>{SimpleGameItem::Coins(50)});
    // Only four challenges were set up, so number 5 has no level.
    EXPECT_EQ(challenges.GetLevelData(5), nullptr);
    EXPECT_EQ(challenges.GetLevelData(2)->LevelKey(), "challenge_level_2");

    // Nothing to change: no save.
    challenges.Initialize();
    EXPECT_FALSE(std::filesystem::exists(File("Challenge.dat")));
    // The loss makes an item with one attempt that is still locked. Initialize then unlocks it and
    // saves, which is what brings the file into being.
    Challenges().RecordLose("challenge2");
    challenges.Initialize();
    EXPECT_TRUE(Challenges().GetOrCreateData("challenge2").IsUnlocked);
    EXPECT_TRUE(std::filesystem::exists(File("Challenge.dat")));
}

TEST_F(ChallengeRules, MilestonesBoundTheBarAndClaimOnceTheStarsReachThem) {
    // The amount given to each milestone in Milestones() is not the one paid here; after this call
    // each pays `starReward`.
    StartShipped();  // every milestone pays the remote star reward
    const int starReward = 5;
    struct Case {
        int collected, lastClaimed;
        int claimable;
        int storedAfter;
        std::pair<int, int> barAfter;
        bool rewardLeftAfter;
    };
    // With totals of 5, 15 and 30: 7 stars reach only the first, so 5 is stored, not 7, and the
    // bar runs from 5 to 15. From a last claim of 5, 12 stars fall short of 15 and nothing
    // changes. 40 stars claim all three at once, and the bar stays on the last milestone, 15 to
    // 30.
    for (const Case& c : {Case{7, 0, 1, 5, {5, 15}, true}, Case{4, 0, 0, 0, {0, 5}, true}, Case{15, 5, 1, 15, {15, 30}, true},
                          Case{40, 0, 3, 30, {15, 30}, false}, Case{12, 5, 0, 5, {5, 15}, true}}) {
        SCOPED_TRACE(std::to_string(c.collected) + " from " + std::to_string(c.lastClaimed));
        PersonalDataManager::ResetInstance();
        // The file must be gone before the next access loads it, or the stars of the previous case
        // would count in this one. The claimed star needs no such step, as it is set outright
        // below.
        std::filesystem::remove(File("Challenge.dat"));
        Collect(c.collected);
        StarRecord().SetLastClaimedStar(c.lastClaimed);
        auto stars = Milestones({5, 10, 15});
        EXPECT_EQ(stars.GetMilestoneBounds("m2"), (std::pair{5, 15}));
        EXPECT_EQ(static_cast<int>(stars.GetClaimableMilestones().size()), c.claimable);
        EXPECT_EQ(stars.GetClaimableReward().HardCurrencyReward, c.claimable * starReward);
        stars.MarkClaimed();
        EXPECT_EQ(StarRecord().LastClaimedStar(), c.storedAfter);
        const ChallengeStarMilestone* bar = stars.GetBarMilestone(999);
        ASSERT_TRUE(bar);
        EXPECT_EQ(stars.GetMilestoneBounds(bar->Id()), c.barAfter) << "the bar holds the last claimed star, whatever count is passed";
        EXPECT_EQ(stars.HasRewardLeft(), c.rewardLeftAfter);
    }
}

TEST_F(ChallengeRules, StoryStarsCountTowardTheSameMilestones) {
    Collect(3);
    StoryData& story = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().GetOrCreateData("story_1");
    // Two story stars and the three from challenges make exactly 5, and meeting the requirement
    // exactly is enough.
    story.RecordWin(2);
    GameChallengeStarManager stars = Milestones({5});
    EXPECT_EQ(stars.GetCollectedStarCount(), 5);
    EXPECT_EQ(stars.GetClaimableMilestones().size(), 1u);
}

// Stars and the clock need 0 < three-star <= two-star <= one-star seconds; a challenge without them is
// logged at load and not offered, and the others keep their order.
TEST_F(ChallengeRules, ChallengesWithUnorderedStarLimitsAreLoggedAndNotOffered) {
    engine::LogCapture capture;
    GameChallengeManager challenges;
    challenges.LoadSettings(engine::Json::parse(R"({"levels": [
        {"levelKey": "a", "star3MaxDuration": 60, "star2MaxDuration": 90, "star1MaxDuration": 120},
        {"levelKey": "zero", "star3MaxDuration": 0, "star2MaxDuration": 0, "star1MaxDuration": 0},
        {"levelKey": "reversed", "star3MaxDuration": 90, "star2MaxDuration": 60, "star1MaxDuration": 120},
        {"levelKey": "short", "star3MaxDuration": 30, "star2MaxDuration": 90, "star1MaxDuration": 80},
        {"levelKey": "equal", "star3MaxDuration": 45, "star2MaxDuration": 45, "star1MaxDuration": 45}]})"));
    // `zero` fails on the first limit, `reversed` because 90 > 60, and `short` because 90 > 80.
    // `equal` passes, as the limits may be the same.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not 0 < 3 stars <= 2 stars <= 1 star"), 3);
    ASSERT_EQ(challenges.ChallengeCount(), 2);
    EXPECT_EQ(challenges.GetLevelRef(1)->levelKey, "a");
    // Numbers close up over the refused challenges: the fifth entry of the list is offered as
    // challenge 2.
    EXPECT_EQ(challenges.GetLevelRef(2)->levelKey, "equal");
}

TEST_F(ChallengeRules, AnEmptyMilestoneListIsLoggedAndOffersNothing) {
    engine::LogCapture capture;
    GameChallengeStarManager stars = Milestones({});
    EXPECT_GT(capture.Count(engine::LogLevel::Error, "milestone list is empty"), 0);
    Collect(9);
    EXPECT_EQ(stars.GetBarMilestone(9), nullptr);
    EXPECT_FALSE(stars.HasRewardLeft());
    EXPECT_TRUE(stars.GetClaimableReward().IsEmpty());
    // Claiming with no milestones must leave the stored star alone. Writing the 9 collected stars
    // would mark later milestones as already paid.
    stars.MarkClaimed();
    EXPECT_EQ(StarRecord().LastClaimedStar(), 0);
}

// The star record travels in the cloud document the saved game holds, beside the challenge record.
TEST_F(ChallengeRules, TheClaimedStarsTravelInTheCloudCopyAndNoMilestonePaysTwice) {
    using sdk::savedgames::GameServices;
    using sdk::savedgames::SavedGame;
    GameCloudSaveManager cloud;
    auto& games = GameServices::Current();
    games.Initialize();
    // The saved-game calls answer through callbacks on later frames, so each one is followed by a
    // Step before its result is used.
    Step(2);
    ASSERT_TRUE(games.IsInitialized());
    SavedGame game;
    games.OpenSavedGame(GetEngine(), "Kinloom_SavedGame", sdk::savedgames::ConflictResolution::Automatic,
                        [&](const SavedGame& g, const std::string&) { game = g; });
    Step(2);
    // A second device collected 12 stars and claimed the first milestone (5 of 5, 10, 15).
    Collect(12);
    StarRecord().SetLastClaimedStar(5);
    // A starting text that is not empty, so a callback that never came cannot pass for a write
    // without error.
    std::string written = "no answer";
    games.WriteSavedGame(GetEngine(), game, cloud.GetClientsData(), [&](const SavedGame&, const std::string& e) { written = e; });
    Step(3);
    ASSERT_EQ(written, "");
    std::vector<uint8_t> bytes;
    games.ReadSavedGame(GetEngine(), game, [&](const SavedGame&, const std::vector<uint8_t>& b, const std::string&) { bytes = b; });
    Step(3);
    const engine::Json document = engine::Json::parse(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(document["cloud_star_personal"], engine::Json::parse(R"({"last_claimed_star":5})"));

    // This device: the same stars, nothing claimed. Taking the copy leaves only the second milestone to pay.
    StarRecord().SetLastClaimedStar(0);
    // The bytes go through the same path as a copy from the cloud, and the claimed star of 5
    // replaces this device's 0. Had it stayed 0, the first milestone would be paid here a second
    // time.
    ASSERT_TRUE(cloud.ProcessClientsData(bytes));
    EXPECT_EQ(StarRecord().LastClaimedStar(), 5);
    GameChallengeStarManager stars = Milestones({5, 10, 15});
    ASSERT_EQ(stars.GetClaimableMilestones().size(), 0u) << "12 stars reach no milestone beyond the claimed 5";
    // This raises the total from 12 to 15, the point where the second milestone (5 + 10) is
    // reached.
    Collect(15);
    ASSERT_EQ(stars.GetClaimableMilestones().size(), 1u);
    EXPECT_EQ(stars.GetClaimableMilestones()[0].Id(), "m2");

    // Wraps one section in a document of its own, so the other records have no section to read.
    auto apply = [&](const engine::Json& section) {
        const std::string text = engine::Json{{"cloud_star_personal", section}}.dump();
        return cloud.ProcessClientsData(std::vector<uint8_t>(text.begin(), text.end()));
    };
    EXPECT_TRUE(apply(engine::Json::object()));
    EXPECT_EQ(StarRecord().LastClaimedStar(), 5) << "a section without the key leaves the record";
    // Nothing here asked for a save after the copy was taken, so the value read back after the
    // restart shows that taking it wrote the record.
    Restart();
    EXPECT_EQ(StarRecord().LastClaimedStar(), 5) << "and the cloud flow saved it";

    // A wrong-typed count is refused before any record is touched.
    Challenges().RecordWin("challenge9", 3, 1);
    const int collected = Challenges().GetCollectedStarCount();
    engine::LogCapture capture;
    // The challenge section is valid and empty, and would wipe the collected stars if sections
    // were applied as they are read. The bad count, a string in place of a number, stands in the
    // other section, so the unchanged star sum below shows that the whole document is checked
    // first.
    const std::string text = engine::Json{{"cloud_challenge_personal", {{"challenge_items", engine::Json::array()}}},
                                          {"cloud_star_personal", {{"last_claimed_star", "30"}}}}
                                 .dump();
    EXPECT_FALSE(cloud.ProcessClientsData(std::vector<uint8_t>(text.begin(), text.end())));
    EXPECT_GT(capture.Count(engine::LogLevel::Error, "last_claimed_star"), 0);
    EXPECT_EQ(StarRecord().LastClaimedStar(), 5);
    EXPECT_EQ(Challenges().GetCollectedStarCount(), collected);
}

}  // namespace
