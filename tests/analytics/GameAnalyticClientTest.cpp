/*
 * Pins down the event ids the game analytics client builds from each call. A table pairs a few
 * client calls with the lines they must leave, and a shared runner plays each case after a restart
 * and compares the log in a short text form. In that form P marks a progression event, D a design
 * event and E an error, with a design value after "=". Two further tests cover building picks and
 * key formats, and show that events are logged even before initialization.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "analytics/AnalyticClients.h"
#include "analytics/AnalyticLines.h"
#include "features/town/BuildingModel.h"
#include "game/GameItem.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/SdkFixture.h"

using namespace kinloom;
using analyticstest::GameLines;

namespace {

using GameAnalyticTest = SdkTest;

TEST_F(GameAnalyticTest, EventsFollowTheirTable) {
    // Each case has a label, the calls to make and the complete list of lines expected; an empty
    // list asserts silence.
    const std::vector<analyticstest::Case<GameAnalyticClient>> cases = {
        {"a level played", [](auto& c) {
             // Levels are padded to three digits and sublevels to two: 7 becomes level_007 and
             // step 2 sublevel_02. Padding never cuts, so 1234 stays level_1234.
             c.LevelStart(7, "main");
             c.LevelStep(7, 2, "main", 80);
             c.LevelFail(7, 3, "main", "moves", std::nullopt);
             // Completing level 30 adds no milestone line while 25 does, so not each round number
             // counts. The missing score of level 25 is sent as 0.
             c.LevelComplete(30, "main", GameItem(), 90);
             c.LevelComplete(25, "main", GameItem(), std::nullopt);
             c.LevelStart(1234, "main");
         }, {"P Start level_007", "D complete_sublevel:level_007:sublevel_02 =80.0", "P Fail level_007 sublevel_03 score=0",
             "P Complete level_030 score=90", "P Complete level_025 score=0", "D level_complete_25", "P Start level_1234"}},
        {"a challenge", [](auto& c) {
             // The first attempt is written attempt_01; attempts 2 and 3 both collapse to
             // reattempt. The two flags of a failed challenge share one field, here
             // not_extend-quit.
             c.ChallengeStart(4, 1);
             c.ChallengeFail(4, 2, 2, false, true, std::nullopt, "time");
             c.ChallengeComplete(7, 3, true, GameItem(), 12);
         }, {"P Start challenge_04 attempt_01", "P Fail challenge_04 reattempt not_extend-quit score=0",
             "P Complete challenge_07 reattempt extend score=12", "D challenge_complete7"}},
        {"daily challenges and stories", [](auto& c) {
             c.DailyChallengeFail(15, 1, false, 3, "");
             c.DailyChallengeProgress(11);
             // Month and year become 03_2024, with the chest index as a separate id part.
             c.ClaimDailyChallengeChest(2, 3, 2024, GameItem());
             c.StoryStep(StoryMode::Graph, 12, 1, 1, std::nullopt);
             c.StoryUnlock(StoryMode::Classic, 3, false);
             // The None total sends milestones alone: 8 gives unlock_stories_8 and 9 gives
             // nothing. Classic and Graph report their own progress instead, with the count in the
             // id.
             c.StoryUnlockProgress({{StoryMode::None, 8}, {StoryMode::Classic, 3}, {StoryMode::Graph, 5}, {StoryMode::None, 9}});
         }, {"P Fail daily_challenge_15 not_quit score=3", "D progress_daily_challenge:count_11",
             "D claim_daily_challenge_chest:03_2024:index_2", "D complete_story_graph_sublevel:story_graph_12:sublevel_01 =0.0",
             "D unlock_story:story_03:not_offer", "D unlock_stories_8", "D progress_unlock_story:count_3",
             "D progress_unlock_story_graph:count_5"}},
        {"power-ups by mode", [](auto& c) {
             // The mode chooses the id: Default has none in it, StoryClassic inserts story, and
             // Challenge sends nothing for either use or get.
             c.UseSolve(GameplayMode::Default, 1, 1, GameItem());
             c.GetFreeze(GameplayMode::StoryClassic, 1, 1);
             c.UseEraser(GameplayMode::Challenge, 1, 1, GameItem());
             c.GetSolve(GameplayMode::Challenge, 1, 1);
         }, {"D use_tip", "D get_story_freeze"}},
        {"ads: only shows and milestones", [](auto& c) {
             // Loads, ends and revenue leave no line. Each interstitial show is reported, with an
             // extra line at 30, whereas rewarded shows are reported at milestones alone, so the
             // 4th is silent and the 5th is not.
             c.InterstitialLoad("sim");
             c.InterstitialShow("game_win", 30, "sim");
             c.InterstitialShow("game_win", 31, "sim");
             c.RVShow("revive", 4, "sim");
             c.RVShow("revive", 5, "sim");
             c.RVEnd("revive", "sim");
             c.TrackAdRevenue("unit", {});
         }, {"D watch_interstitial", "D watch_interstitial_30", "D watch_interstitial", "D watch_rewarded_5"}},
        {"races and towns", [](auto& c) {
             c.JoinRace(3, PaymentType::HardCurrency, 30);
             c.JoinRace(4, PaymentType::Ads, 0);
             // A payment value outside the enum's names is written as its number, giving
             // join_race:77 instead of failing. The milestone for join 5 still follows.
             c.JoinRace(5, static_cast<PaymentType>(77), 0);
             c.FinishRace(5, 1, GameItem(), 340);
             c.AddTownPerson("t1", 1, 3, GameItem());
             c.ProgressTown("t1", 1, 4, true);
             // The true flag marks the last town and adds completed_all_towns after the town's own
             // line.
             c.CompleteTown("t1", 1, 9, true, GameItem());
         }, {"D join_race:HardCurrency", "D join_races_3", "D join_race:Ads", "D join_race:77", "D join_races_5",
             "D finish_race:rank_1 =340.0", "D add_town_person:t1:person_03", "D progress_town:t1:building_04",
             "D complete_town:t1", "D completed_all_towns"}},
        {"calendars, shop and the rest", [](auto& c) {
             // Payment picks the wording: Ads gives double_prev, RealCurrency gives collect_all.
             // The event name goes into the id as passed, the event's own id does not.
             c.CollectXmasCalendarGift({1}, PaymentType::Ads, GameItem(), true);
             c.CollectCalendarEventGift("Easter", "e1", {2}, PaymentType::RealCurrency, GameItem(), false);
             c.ClaimCalendarMilestone("Easter", "e1", 1, GameItem(), false);
             c.UseEnergy(GameplayMode::Default, EnergyUsageType::Fail);
             // Of all the purchase data, just the product id reaches the line.
             c.IAPPurchase("pack", "shop", "com.kinloom.pack", "EUR", 2.5f, "txn-9", GameItem());
             c.UIInteraction("settings", "open");
             c.DebugError("no save");
         }, {"D double_prev_xmas_gift", "D collect_all_Easter_gift", "D claim_Easter_milestone:index_1", "D use_energy:main:fail",
             "D iap_purchase:com.kinloom.pack", "D ui_interaction:settings:open", "E debug no save"}},
        {"fixed ids", [](auto& c) {
             // These ids take nothing from the arguments, so level 1 or any other level gives the
             // same decline_revive.
             c.DeclineRevive(1);
             c.UseDailyChallengeRevive(3, 1, GameItem());
             c.SkipRaceCooldown(2);
             c.IAPFail("pack", "shop", "com.kinloom.pack");
         }, {"D decline_revive", "D revive_daily_challenge", "D skip_race_cooldown", "D iap_fail"}},
        {"events that send nothing", [](auto& c) {
             c.CohortStart("e", "a");
             c.LevelAbandoned(3, "main");
             c.TownStart("t1", 1);
             c.BuySnowmanPart(GameItem());
             c.CalendarEventFailed("Easter", "e1", 2);
             c.SetSoftCurrency(3);
             c.BannerShow("lobby");
         }, {}},
    };
    // The runner is given the restart as a callback, so lines of one case can't leak into the
    // next, and GameLines to read the log back.
    analyticstest::ExpectCases(cases, [this] { Restart(); }, GameLines);
}

TEST_F(GameAnalyticTest, BuildingModelsAndShapes) {
    BuildingModel exclusive, free;
    // Real-money payment makes this model exclusive and yields pick_ad_building; the other keeps
    // its default payment and yields pick_building.
    exclusive.PaymentType = PaymentType::RealCurrency;
    GameAnalyticClient client;
    client.PickBuildingModel("t2", 2, exclusive);
    client.PickBuildingModel("t2", 2, free);
    EXPECT_EQ(GameLines(), (std::vector<std::string>{"D pick_ad_building:t2", "D pick_building:t2"}));
    // Years are padded to four digits, so 999 becomes 0999.
    EXPECT_EQ(GameAnalyticClient::GetMonthYearKey(3, 999), "03_0999");
    // Classic stories use the plain prefix story_, while Graph ones above read story_graph_12.
    EXPECT_EQ(GameAnalyticClient::GetStoryProgression1(StoryMode::Classic, 123), "story_123");
}

TEST_F(GameAnalyticTest, InitializeStartsTheSdkOnceAndEventsNeedNoStart) {
    GameAnalyticClient client;
    // Sent before Initialize and still logged first: the client neither drops nor queues early
    // events. The second Initialize call adds no line.
    client.LevelStart(1, "main");
    client.Initialize();
    client.Initialize();
    EXPECT_EQ(GameLines(), (std::vector<std::string>{"P Start level_001", "Initialize"}));
}

}  // namespace
