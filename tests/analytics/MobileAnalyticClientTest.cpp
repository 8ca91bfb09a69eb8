/*
 * Pins down the names, parameters and order of the events the mobile analytics client logs. A
 * table pairs client calls with the expected lines, each an event name followed by its parameters
 * as key=value, and a shared runner restarts between cases. Many calls produce more than one line:
 * the event itself, then rv_collect when a video paid for it, then a milestone when the count
 * calls for one. Further tests cover how a bag of items becomes parameters, how building picks
 * depend on payment, and the debug log.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "analytics/AnalyticClients.h"
#include "analytics/AnalyticLines.h"
#include "engine/Log.h"
#include "features/town/BuildingModel.h"
#include "game/GameItem.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/SdkFixture.h"

using namespace kinloom;
using analyticstest::MobileLines;

namespace {

using MobileAnalyticTest = SdkTest;

// Builds a bag holding n coins. The event decides whether they read as a price or a reward:
// spend_coin for a revive, receive_coin for a completed level.
GameItem Coins(int n) {
    GameItem item;
    item.SetHardCurrency(n);
    return item;
}

TEST_F(MobileAnalyticTest, EventsFollowTheirTable) {
    // The first two cases show the rule for payment: an empty bag means a video paid, so
    // rv_collect follows revive, while 90 coins give spend_coin=90 and no companion.
    const std::vector<analyticstest::Case<MobileAnalyticClient>> cases = {
        {"revive paid by a video", [](auto& c) { c.UseRevive(4, GameItem()); }, {"revive level=main_4", "rv_collect placement=revive"}},
        {"revive paid with coins", [](auto& c) { c.UseRevive(4, Coins(90)); }, {"revive level=main_4 spend_coin=90"}},
        {"level 25 is a milestone", [](auto& c) { c.LevelComplete(25, "main", Coins(5), 12); },
         {"level_complete level=main_25 level_name=main score=12 receive_coin=5", "level_complete_25"}},
        {"levels 30 and 111 are not", [](auto& c) {
             // A missing score becomes score=0, and an empty bag adds no receive_ parameter at
             // all.
             c.LevelComplete(30, "main", GameItem(), std::nullopt);
             c.LevelComplete(111, "main", GameItem(), std::nullopt);
         }, {"level_complete level=main_30 level_name=main score=0", "level_complete level=main_111 level_name=main score=0"}},
        {"challenge 7", [](auto& c) { c.ChallengeComplete(7, 2, true, GameItem(), 40); },
         {"level_complete level=challenge_7 level_name=challenge attempt_count=2 is_extend=1 score=40", "challenge_complete7"}},
        {"daily wins 11 and 12", [](auto& c) {
             // Progress is reported at each count; 11 adds a milestone line and 12 does not.
             c.DailyChallengeProgress(11);
             c.DailyChallengeProgress(12);
         }, {"progress_daily_challenge count=11", "unlock_dailychallenges_11", "progress_daily_challenge count=12"}},
        {"unlocked stories", [](auto& c) {
             // The None total yields a milestone at 8 and nothing at 9, with no progress line of
             // its own. Classic and Graph yield progress lines under separate names.
             c.StoryUnlockProgress({{StoryMode::None, 8}, {StoryMode::Classic, 3}, {StoryMode::Graph, 5}, {StoryMode::None, 9}});
         }, {"unlock_stories_8", "progress_unlock_story count=3", "progress_unlock_story_graph count=5"}},
        {"story unlocks end with the companion", [](auto& c) { c.StoryUnlock(StoryMode::Graph, 3, true); },
         {"unlock_story_graph level=story_graph_3 is_offer=1", "rv_collect placement=unlock_story_graph"}},
        {"race joins", [](auto& c) {
             // A coin price of 0 is left out, so the first join has no spend_coin and also no
             // rv_collect, because payment was not by video.
             c.JoinRace(1, PaymentType::HardCurrency, 0);
             c.JoinRace(2, PaymentType::HardCurrency, 30);
             c.JoinRace(3, PaymentType::HardCurrency, 30);
             // The full order of one call: the event, its video companion, then the milestone for
             // count 5.
             c.JoinRace(5, PaymentType::Ads, 0);
         }, {"join_race", "join_race spend_coin=30", "join_race spend_coin=30", "join_races_3", "join_race",
             "rv_collect placement=join_race", "join_races_5"}},
        {"interstitials 1 and 5", [](auto& c) {
             // Show 1 gets no numbered line although the first rewarded video does; the two ad
             // types have different milestone counts.
             c.InterstitialShow("game_win", 1, "sim");
             c.InterstitialShow("game_win", 5, "sim");
         }, {"ad_show ad_type=interstitial placement=game_win", "watch_interstitial",
             "ad_show ad_type=interstitial placement=game_win", "watch_interstitial", "watch_interstitial_5"}},
        {"ad life-cycle", [](auto& c) {
             // Banner loads carry no placement, the click here is reported as app_open, and the
             // network name passed to RVEnd doesn't appear in its line.
             c.BannerLoad();
             c.IntOpenClick("boot");
             c.RVEnd("revive", "sim");
             c.InterstitialLoadFail();
         }, {"ad_load ad_type=banner", "ad_click ad_type=app_open placement=boot", "ad_end ad_type=rewarded_video placement=revive",
             "ad_load_fail ad_type=interstitial"}},
        {"first rewarded", [](auto& c) { c.RVShow("revive", 1, "sim"); },
         {"ad_show ad_type=rewarded_video placement=revive", "watch_rewarded_1"}},
        {"chest month and year", [](auto& c) {
             // Month and year are joined as two and four padded digits: 3 and 2024 give 03_2024,
             // 12 and 999 give 12_0999. Index 0 is sent, not dropped as empty.
             c.ClaimDailyChallengeChest(2, 3, 2024, GameItem());
             c.ClaimDailyChallengeChest(0, 12, 999, GameItem());
         }, {"claim_daily_challenge_chest index=2 month_year=03_2024", "claim_daily_challenge_chest index=0 month_year=12_0999"}},
        {"towns", [](auto& c) {
             // An unset tutorial flag is sent as is_tutorial=0, not left out.
             c.ProgressTown("t1", 1, 3, std::nullopt);
             c.CompleteTown("t1", 1, 5, false, GameItem());
             // The true flag marks the last town and adds completed_all_towns after the town's own
             // event.
             c.CompleteTown("t2", 2, 5, true, GameItem());
         }, {"progress_town town_id=t1 count=3 is_tutorial=0", "complete_town town_id=t1 count=5",
             "complete_town town_id=t2 count=5", "completed_all_towns"}},
        {"video-paid town actions", [](auto& c) {
             c.PickAdTownPerson("t1", 1);
             // The placement is not always the event's name: reshuffle_town_people is paired with
             // reshuffle_ad_town_person, so one can't be derived from the other.
             c.ReshuffleAdPerson("t1", 1);
         }, {"pick_ad_town_person town_id=t1", "rv_collect town_id=t1 placement=pick_ad_town_person",
             "reshuffle_town_people town_id=t1", "rv_collect town_id=t1 placement=reshuffle_ad_town_person"}},
        {"power-ups by mode", [](auto& c) {
             // The mode sits in the middle of the event name but at the end of the placement:
             // get_story_graph_eraser goes with get_eraser_story_graph. The level value takes the
             // mode as its prefix, as in story_graph_2.
             c.UseSolve(GameplayMode::Default, 4, 1, Coins(20));
             c.GetEraser(GameplayMode::StoryGraph, 2, 1);
             c.GetFreeze(GameplayMode::DailyChallenge, 9, 1);
         }, {"use_tip level=main_4 spend_coin=20", "get_story_graph_eraser level=story_graph_2 receive_eraser=1",
             "rv_collect placement=get_eraser_story_graph receive_eraser=1",
             "get_daily_challenge_freeze level=daily_challenge_9 receive_freeze=1",
             "rv_collect placement=get_freeze_daily_challenge receive_freeze=1"}},
        {"no power-up events in a challenge", [](auto& c) {
             // Even a use with a price of 20 coins stays silent in this mode.
             c.UseSolve(GameplayMode::Challenge, 4, 1, Coins(20));
             c.GetSolve(GameplayMode::Challenge, 4, 1);
             c.GetFreeze(GameplayMode::Challenge, 4, 1);
         }, {}},
        {"calendar gifts", [](auto& c) {
             // Payment selects among three names: RealCurrency gives collect_all, Ads gives
             // double_prev and None gives plain collect. The listed days and the event id are not
             // sent, and the video-paid gift has no rv_collect line here.
             c.CollectXmasCalendarGift({1, 2}, PaymentType::RealCurrency, Coins(3), false);
             c.CollectCalendarEventGift("Easter", "e1", {4}, PaymentType::Ads, GameItem(), true);
             c.CollectCalendarEventGift("Easter", "e1", {4}, PaymentType::None, GameItem(), false);
             c.ClaimCalendarMilestone("Easter", "e1", 2, GameItem(), true);
         }, {"collect_all_xmas_gift receive_coin=3", "double_prev_Easter_gift", "collect_Easter_gift",
             "claim_Easter_milestone index=2"}},
        {"a doubled reward", [](auto& c) { c.DoubleDailyReward(true, Coins(10)); },
         {"double_daily_reward is_final_day=1 receive_coin=10", "rv_collect placement=double_daily_reward receive_coin=10"}},
        {"skins", [](auto& c) { c.ClaimSkin("fox", false, 12); },
         {"claim_skin is_offer=0 receive_skin_fox=1", "rv_collect placement=claim_skin receive_skin_fox=1"}},
        {"energy", [](auto& c) { c.UseEnergy(GameplayMode::StoryClassic, EnergyUsageType::Quit); },
         {"use_energy mode=story usage=quit"}},
        {"a purchase", [](auto& c) { c.IAPPurchase("pack", "shop", "com.kinloom.pack", "EUR", 2.5f, "txn-9", Coins(100)); },
         {"purchase name=pack location=shop product_id=com.kinloom.pack currency=EUR price=2.5 transaction_id=txn-9 receive_coin=100"}},
        {"shop coins", [](auto& c) { c.ClaimShopHardCurrency(Coins(25)); },
         {"claim_shop_coin receive_coin=25", "rv_collect placement=shop_coin receive_coin=25"}},
        {"ad revenue", [](auto& c) {
             // Placement is left unset because ad_impression doesn't report it. The platform and
             // the currency in the expected line come from the client, not from this struct.
             sdk::ads::AdInfo info;
             info.AdUnitIdentifier = "unit";
             info.AdFormat = "INTER";
             info.NetworkName = "sim";
             info.Revenue = 0.5;
             c.TrackAdRevenue("unit", info);
         }, {"ad_impression ad_platform=mediation ad_source=sim ad_unit_name=unit ad_format=INTER value=0.5 currency=USD"}},
        {"events that send nothing", [](auto& c) {
             // These calls must leave no line, even where they carry coins or an error text.
             c.CohortStart("e", "a");
             c.LevelAbandoned(3, "main");
             c.PickCurrencyTownPerson("t1", 1, Coins(3));
             c.CalendarEventStart("Easter", "e1");
             c.SetHardCurrency(4);
             c.DebugError("oops");
         }, {}},
    };
    // The restart callback runs between cases, so each expected list can be compared with the
    // whole log.
    analyticstest::ExpectCases(cases, [this] { Restart(); }, MobileLines);
}

TEST_F(MobileAnalyticTest, BagsGiveOneParameterPerPartInTheirOrder) {
    GameItem bag;
    bag.SetSolveCurrency(2);
    bag.AddSkinId("S");
    bag.SetNoAds(true);
    bag.SetEraserCurrency(0);
    bag.SetFreezeCurrency(-3);
    bag.SetCandyCane(5);
    // Called directly with the reward prefix, so the result shows the mapping of the bag without
    // an event around it: two solves become receive_tip=2, and the candy canes have no parameter.
    auto params = MobileAnalyticClient::GetGameItemParams(bag, MobileAnalyticClient::PrefixItemReward);
    std::vector<std::string> names;
    // std::get throws if the value holds another type, so this also checks that flags such as
    // no_ads are sent as the integer 1, not as a bool or text.
    for (const auto& p : params) names.push_back(p.name + "=" + std::to_string(std::get<int64_t>(p.value)));
    EXPECT_EQ(names, (std::vector<std::string>{"receive_tip=2", "receive_skin_S=1", "receive_no_ads=1"}))
        << "zero and negative counts and unreported parts never appear";

    // The counts 1 to 7 differ from each other, so two parts with swapped names would be noticed.
    // Parameter names differ from the setters: town currency reads as hammer, event currency as
    // chinese_gold and solve as tip.
    GameItem full;
    full.SetHardCurrency(1);
    full.SetTownCurrency(2);
    full.SetEventCurrency(3);
    full.SetSolveCurrency(4);
    full.SetEraserCurrency(5);
    full.SetFreezeCurrency(6);
    full.AddSkinId("a");
    full.AddSkinId("b");
    full.SetNoAds(true);
    full.SetTempNoAds(7);
    MobileAnalyticClient client;
    client.LevelComplete(2, "main", full, 1);
    // at(0) throws on an empty log, so a client that sends nothing fails the test instead of
    // reading past the end.
    EXPECT_EQ(MobileLines().at(0),
              "level_complete level=main_2 level_name=main score=1 receive_coin=1 receive_hammer=2 receive_chinese_gold=3 "
              "receive_tip=4 receive_eraser=5 receive_freeze=6 receive_skin_a=1 receive_skin_b=1 receive_no_ads=1 "
              "receive_temp_no_ads=7")
        << "the bag travels whole through the event, temporary no-ads days included";
}

TEST_F(MobileAnalyticTest, BuildingModelsByPayment) {
    BuildingModel exclusive, free;
    exclusive.PaymentType = PaymentType::Ads;
    free.PaymentType = PaymentType::None;
    // The rest of the test rests on video payment making a model exclusive; if that changes, it
    // stops here with a clear cause.
    ASSERT_TRUE(exclusive.IsExclusive());
    MobileAnalyticClient client;
    client.PickBuildingModel("t3", 3, exclusive);
    client.PickBuildingModel("t3", 3, free);
    // For the exclusive model the town id travels in rv_collect and is absent from
    // pick_ad_building. The free pick has no companion, so it carries the id itself.
    EXPECT_EQ(MobileLines(), (std::vector<std::string>{"pick_ad_building", "rv_collect town_id=t3 placement=pick_ad_building",
                                                       "pick_building town_id=t3"}));
}

TEST_F(MobileAnalyticTest, DebugLogsEverySentEvent) {
    engine::LogCapture log;
    MobileAnalyticClient client;
    // Run once with debugging off, so the counts of exactly 1 below can come from the second call
    // alone.
    client.UseRevive(1, GameItem());
    EXPECT_EQ(log.Count("Mobile Analytic:"), 0) << "off by default";
    client.SetDebug(true);
    client.UseRevive(1, GameItem());
    // Both events are logged separately with their own number of parameters: revive has just the
    // level, rv_collect just the placement.
    EXPECT_EQ(log.Count("Mobile Analytic: Send event revive with param count 1"), 1);
    EXPECT_EQ(log.Count("Mobile Analytic: Send event rv_collect with param count 1"), 1);
}

}  // namespace
