#pragma once

// The game's analytics vocabulary, one line per game event in its fixed order:
//   X(Name, Play, Stage, (typed arguments), (argument names))
// The clients' operations, both front ends' forwarding and the event-name list are all generated from this
// table, so adding an event here is the whole change. The argument names are also the keys of the event's
// parameters, in call order. Play and Stage tell which play the event belongs to (see AnalyticEvent).
#define KINLOOM_ANALYTIC_EVENTS(X)                                                                                          \
    X(CohortStart, None, None, (const std::string& experimentName, const std::string& experimentCohort),                  \
      (experimentName, experimentCohort))                                                                                  \
    X(LevelStart, Level, Start, (int levelNum, const std::string& levelMainType), (levelNum, levelMainType))              \
    X(LevelStep, Level, Step, (int levelNum, int sublevelNum, const std::string& levelMainType, std::optional<int> score), \
      (levelNum, sublevelNum, levelMainType, score))                                                                       \
    X(LevelComplete, Level, Complete,                                                                                      \
      (int levelNum, const std::string& levelMainType, const GameItem& itemReward, std::optional<int> score),             \
      (levelNum, levelMainType, itemReward, score))                                                                        \
    X(LevelFail, Level, Fail,                                                                                              \
      (int levelNum, int sublevelNum, const std::string& levelMainType, const std::string& failReason,                    \
       std::optional<int> score),                                                                                          \
      (levelNum, sublevelNum, levelMainType, failReason, score))                                                           \
    X(LevelAbandoned, Level, None, (int levelNum, const std::string& levelMainType), (levelNum, levelMainType))           \
    X(UseRevive, Level, None, (int levelNum, const GameItem& itemCost), (levelNum, itemCost))                             \
    X(DeclineRevive, Level, None, (int levelNum), (levelNum))                                                              \
    X(UseDoubleLevelReward, Level, None, (int levelNum, const GameItem& itemReward), (levelNum, itemReward))              \
    X(ChallengeUnlock, Challenge, None, (int levelNum, const GameItem& itemCost), (levelNum, itemCost))                   \
    X(ChallengeRetry, Challenge, None, (int levelNum), (levelNum))                                                         \
    X(ChallengeStart, Challenge, Start, (int levelNum, int attemptNum), (levelNum, attemptNum))                           \
    X(ChallengeStep, Challenge, Step, (int levelNum, int sublevelNum, int attemptNum, std::optional<int> score),           \
      (levelNum, sublevelNum, attemptNum, score))                                                                          \
    X(ChallengeComplete, Challenge, Complete,                                                                              \
      (int levelNum, int attemptNum, bool isExtend, const GameItem& itemReward, std::optional<int> score),                \
      (levelNum, attemptNum, isExtend, itemReward, score))                                                                 \
    X(ChallengeFail, Challenge, Fail,                                                                                      \
      (int levelNum, int sublevelNum, int attemptNum, bool isExtend, bool isQuit, std::optional<int> score,                \
       const std::string& failReason),                                                                                     \
      (levelNum, sublevelNum, attemptNum, isExtend, isQuit, score, failReason))                                            \
    X(UseDoubleChallengeReward, Challenge, None, (int levelNum, const GameItem& itemReward), (levelNum, itemReward))      \
    X(UseExtendChallengeTime, Challenge, None, (int levelNum), (levelNum))                                                 \
    X(UseReviveChallenge, Challenge, None, (int levelNum, const GameItem& itemCost), (levelNum, itemCost))                \
    X(DeclineChallengeRevive, Challenge, None, (int levelNum), (levelNum))                                                 \
    X(DailyChallengePlayPrev, None, None, (), ())                                                                          \
    X(DailyChallengeProgress, DailyChallenge, None, (int totalCount), (totalCount))                                        \
    X(DailyChallengeStart, DailyChallenge, Start, (int levelNum, int attemptNum), (levelNum, attemptNum))                 \
    X(DailyChallengeComplete, DailyChallenge, Complete,                                                                    \
      (int levelNum, int attemptNum, const GameItem& itemReward, std::optional<int> score),                               \
      (levelNum, attemptNum, itemReward, score))                                                                           \
    X(DailyChallengeFail, DailyChallenge, Fail,                                                                            \
      (int levelNum, int attemptNum, bool isQuit, std::optional<int> score, const std::string& failReason),               \
      (levelNum, attemptNum, isQuit, score, failReason))                                                                   \
    X(UseDoubleDailyChallengeReward, DailyChallenge, None, (int levelNum, int attemptNum, const GameItem& itemReward),     \
      (levelNum, attemptNum, itemReward))                                                                                  \
    X(UseDailyChallengeRevive, DailyChallenge, None, (int levelNum, int attemptNum, const GameItem& itemCost),            \
      (levelNum, attemptNum, itemCost))                                                                                    \
    X(DeclineDailyChallengeRevive, DailyChallenge, None, (int levelNum, int attemptNum), (levelNum, attemptNum))          \
    X(ClaimDailyChallengeChest, None, None, (int chestIndex, int chestMonth, int chestYear, const GameItem& itemReward),  \
      (chestIndex, chestMonth, chestYear, itemReward))                                                                     \
    X(StoryUnlock, None, None, (StoryMode storyMode, int levelNum, bool isOffer), (storyMode, levelNum, isOffer))         \
    X(StoryUnlockProgress, None, None, (const std::vector<std::pair<StoryMode, int>>& modeUnlockCountList),               \
      (modeUnlockCountList))                                                                                               \
    X(StoryStart, Story, Start, (StoryMode storyMode, int levelNum, int attemptNum), (storyMode, levelNum, attemptNum))   \
    X(StoryStep, Story, Step,                                                                                              \
      (StoryMode storyMode, int levelNum, int sublevelNum, int attemptNum, std::optional<int> score),                     \
      (storyMode, levelNum, sublevelNum, attemptNum, score))                                                               \
    X(StoryComplete, Story, Complete,                                                                                      \
      (StoryMode storyMode, int levelNum, int attemptNum, const GameItem& itemReward, std::optional<int> score),          \
      (storyMode, levelNum, attemptNum, itemReward, score))                                                                \
    X(StoryFail, Story, Fail,                                                                                              \
      (StoryMode storyMode, int levelNum, int sublevelNum, int attemptNum, bool isQuit, std::optional<int> score,         \
       const std::string& failReason),                                                                                     \
      (storyMode, levelNum, sublevelNum, attemptNum, isQuit, score, failReason))                                           \
    X(UseStoryRevive, Story, None, (StoryMode storyMode, int levelNum, int attemptNum, const GameItem& itemCost),         \
      (storyMode, levelNum, attemptNum, itemCost))                                                                         \
    X(DeclineStoryRevive, Story, None, (StoryMode storyMode, int levelNum, int attemptNum),                               \
      (storyMode, levelNum, attemptNum))                                                                                   \
    X(UseDoubleStoryReward, Story, None, (StoryMode storyMode, int levelNum, int attemptNum, const GameItem& itemReward), \
      (storyMode, levelNum, attemptNum, itemReward))                                                                       \
    X(UseSolve, None, None, (GameplayMode mode, int levelNum, int attemptNum, const GameItem& itemCost),                  \
      (mode, levelNum, attemptNum, itemCost))                                                                              \
    X(GetSolve, None, None, (GameplayMode mode, int levelNum, int attemptNum), (mode, levelNum, attemptNum))              \
    X(UseEraser, None, None, (GameplayMode mode, int levelNum, int attemptNum, const GameItem& itemCost),                 \
      (mode, levelNum, attemptNum, itemCost))                                                                              \
    X(GetEraser, None, None, (GameplayMode mode, int levelNum, int attemptNum), (mode, levelNum, attemptNum))             \
    X(UseFreeze, None, None, (GameplayMode mode, int levelNum, int attemptNum, const GameItem& itemCost),                 \
      (mode, levelNum, attemptNum, itemCost))                                                                              \
    X(GetFreeze, None, None, (GameplayMode mode, int levelNum, int attemptNum), (mode, levelNum, attemptNum))             \
    X(ClaimChallengeStarReward, None, None, (const std::string& milestoneId, const GameItem& itemReward),                 \
      (milestoneId, itemReward))                                                                                           \
    X(TownStart, None, None, (const std::string& townId, int townNumber), (townId, townNumber))                           \
    X(BuildBuilding, None, None,                                                                                           \
      (const std::string& townId, int townNumber, const std::string& buildingId, const GameItem& itemReward),             \
      (townId, townNumber, buildingId, itemReward))                                                                        \
    X(ReshuffleTownPersonChoices, None, None, (const std::string& townId, int townNumber, const GameItem& itemCost),      \
      (townId, townNumber, itemCost))                                                                                      \
    X(PickAdTownPerson, None, None, (const std::string& townId, int townNumber), (townId, townNumber))                    \
    X(PickCurrencyTownPerson, None, None, (const std::string& townId, int townNumber, const GameItem& itemCost),          \
      (townId, townNumber, itemCost))                                                                                      \
    X(PickBuildingModel, None, None, (const std::string& townId, int townNumber, const BuildingModel& model),             \
      (townId, townNumber, model))                                                                                         \
    X(AddTownPerson, None, None,                                                                                           \
      (const std::string& townId, int townNumber, int personNumber, const GameItem& itemCost),                            \
      (townId, townNumber, personNumber, itemCost))                                                                        \
    X(ProgressTown, None, None,                                                                                            \
      (const std::string& townId, int townNumber, int builtCount, std::optional<bool> isTutorial),                        \
      (townId, townNumber, builtCount, isTutorial))                                                                        \
    X(CompleteTown, None, None,                                                                                            \
      (const std::string& townId, int townNumber, int builtCount, bool isAllTownCompleted, const GameItem& itemReward),   \
      (townId, townNumber, builtCount, isAllTownCompleted, itemReward))                                                    \
    X(BuySkin, None, None, (const std::string& skinId, const GameItem& itemCost), (skinId, itemCost))                     \
    X(ProgressSkin, None, None, (int ownCount), (ownCount))                                                                \
    X(ClaimSkin, None, None, (const std::string& skinId, bool isOffer, int levelNum), (skinId, isOffer, levelNum))        \
    X(CollectDailyReward, None, None, (bool isFinalDay, const GameItem& itemReward), (isFinalDay, itemReward))            \
    X(DoubleDailyReward, None, None, (bool isFinalDay, const GameItem& itemReward), (isFinalDay, itemReward))             \
    X(JoinRace, None, None, (int joinCount, PaymentType paymentType, int cost), (joinCount, paymentType, cost))           \
    X(FinishRace, None, None, (int joinCount, int rank, const GameItem& itemReward, int duration),                        \
      (joinCount, rank, itemReward, duration))                                                                             \
    X(RaceExpired, None, None, (int joinCount, int rank, const GameItem& itemReward, int levelCount),                     \
      (joinCount, rank, itemReward, levelCount))                                                                           \
    X(SkipRaceCooldown, None, None, (int joinCount), (joinCount))                                                          \
    X(RefillEnergy, None, None, (int startingEnergy, const GameItem& itemCost), (startingEnergy, itemCost))               \
    X(UseEnergy, None, None, (GameplayMode mode, EnergyUsageType usageType), (mode, usageType))                           \
    X(BuySnowmanPart, None, None, (const GameItem& itemCost), (itemCost))                                                  \
    X(ProgressSnowmanPart, None, None, (int partCount), (partCount))                                                       \
    X(ClaimXmasMilestone, None, None, (int milestoneIndex, const GameItem& itemReward), (milestoneIndex, itemReward))      \
    X(CollectXmasCalendarGift, None, None,                                                                                 \
      (const std::vector<int>& days, PaymentType paymentType, const GameItem& reward, bool isRewardDoubled),              \
      (days, paymentType, reward, isRewardDoubled))                                                                        \
    X(CalendarEventStart, None, None, (const std::string& key, const std::string& id), (key, id))                         \
    X(CalendarEventFailed, None, None, (const std::string& key, const std::string& id, int step), (key, id, step))        \
    X(ClaimCalendarMilestone, None, None,                                                                                  \
      (const std::string& key, const std::string& id, int milestoneIndex, const GameItem& itemReward, bool final),        \
      (key, id, milestoneIndex, itemReward, final))                                                                        \
    X(CollectCalendarEventGift, None, None,                                                                                \
      (const std::string& key, const std::string& id, const std::vector<int>& days, PaymentType paymentType,              \
       const GameItem& reward, bool isRewardDoubled),                                                                      \
      (key, id, days, paymentType, reward, isRewardDoubled))                                                               \
    X(IAPPurchase, None, None,                                                                                             \
      (const std::string& purchaseName, const std::string& purchaseLocation, const std::string& productId,                \
       const std::string& itemCurrency, float itemPrice, const std::string& transactionId, const GameItem& itemReward),   \
      (purchaseName, purchaseLocation, productId, itemCurrency, itemPrice, transactionId, itemReward))                     \
    X(IAPFail, None, None,                                                                                                 \
      (const std::string& purchaseName, const std::string& purchaseLocation, const std::string& productId),               \
      (purchaseName, purchaseLocation, productId))                                                                         \
    X(ClaimShopHardCurrency, None, None, (const GameItem& itemReward), (itemReward))                                       \
    X(EnterShop, None, None, (const std::string& location), (location))                                                    \
    X(BannerLoad, None, None, (), ())                                                                                      \
    X(BannerLoadFail, None, None, (), ())                                                                                  \
    X(BannerShow, None, None, (const std::string& placement), (placement))                                                 \
    X(BannerShowFail, None, None, (const std::string& placement), (placement))                                             \
    X(InterstitialLoad, None, None, (const std::string& networkName), (networkName))                                       \
    X(InterstitialLoadFail, None, None, (), ())                                                                            \
    X(InterstitialShow, None, None, (const std::string& placement, int showCount, const std::string& networkName),        \
      (placement, showCount, networkName))                                                                                 \
    X(InterstitialShowFail, None, None, (const std::string& placement, const std::string& networkName),                   \
      (placement, networkName))                                                                                            \
    X(InterstitialEnd, None, None, (const std::string& placement, const std::string& networkName), (placement, networkName)) \
    X(InterstitialClick, None, None, (const std::string& placement, const std::string& networkName),                      \
      (placement, networkName))                                                                                            \
    X(IntOpenLoad, None, None, (), ())                                                                                     \
    X(IntOpenLoadFail, None, None, (), ())                                                                                 \
    X(IntOpenShow, None, None, (const std::string& placement, const std::string& networkName), (placement, networkName))  \
    X(IntOpenShowFail, None, None, (const std::string& placement, const std::string& networkName),                        \
      (placement, networkName))                                                                                            \
    X(IntOpenEnd, None, None, (const std::string& placement), (placement))                                                 \
    X(IntOpenClick, None, None, (const std::string& placement), (placement))                                               \
    X(RVLoad, None, None, (const std::string& networkName), (networkName))                                                 \
    X(RVLoadFail, None, None, (), ())                                                                                      \
    X(RVShow, None, None, (const std::string& placement, int showCount, const std::string& networkName),                  \
      (placement, showCount, networkName))                                                                                 \
    X(RVShowFail, None, None, (const std::string& placement, const std::string& networkName), (placement, networkName))   \
    X(RVEnd, None, None, (const std::string& placement, const std::string& networkName), (placement, networkName))        \
    X(RVClick, None, None, (const std::string& placement, const std::string& networkName), (placement, networkName))      \
    X(TrackAdRevenue, None, None, (const std::string& adUnitId, const sdk::ads::AdInfo& adInfo), (adUnitId, adInfo))      \
    X(SetSoftCurrency, None, None, (int value), (value))                                                                   \
    X(SetHardCurrency, None, None, (int value), (value))                                                                   \
    X(UIInteraction, None, None, (const std::string& uiName, const std::string& uiAction), (uiName, uiAction))            \
    X(DebugError, None, None, (const std::string& errorMessage), (errorMessage))                                           \
    X(ReshuffleAdPerson, None, None, (const std::string& townId, int townNumber), (townId, townNumber))

// The names the clients share, as (constant, value); a value with {0} is a format the client fills.
#define KINLOOM_ANALYTIC_NAMES(X)                                                                   \
    X(EventLevelComplete, "level_complete")                                                        \
    X(EventLevelFail, "level_fail")                                                                \
    X(EventCompleteSublevel, "complete_sublevel")                                                  \
    X(EventUseSolve, "use_tip")                                                                    \
    X(EventGetSolve, "get_tip")                                                                    \
    X(EventUseEraser, "use_eraser")                                                                \
    X(EventGetEraser, "get_eraser")                                                                \
    X(EventUseFreeze, "use_freeze")                                                                \
    X(EventGetFreeze, "get_freeze")                                                                \
    X(EventRevive, "revive")                                                                       \
    X(EventDeclineRevive, "decline_revive")                                                        \
    X(EventDoubleLevelReward, "double_level_reward")                                               \
    X(EventUnlockChallenge, "unlock_challenge")                                                    \
    X(EventRetryChallenge, "retry_challenge")                                                      \
    X(EventReviveChallenge, "revive_challenge")                                                    \
    X(EventDeclineChallengeRevive, "decline_challenge_revive")                                     \
    X(EventDoubleChallengeReward, "double_challenge_reward")                                       \
    X(EventExtendChallengeTime, "extend_challenge_time")                                           \
    X(EventCompleteChallengeSublevel, "complete_challenge_sublevel")                               \
    X(EventUnlockStory, "unlock_story")                                                            \
    X(EventUnlockStoryGraph, "unlock_story_graph")                                                 \
    X(EventProgressUnlockStory, "progress_unlock_story")                                           \
    X(EventProgressUnlockStoryGraph, "progress_unlock_story_graph")                                \
    X(EventReviveStory, "revive_story")                                                            \
    X(EventReviveStoryGraph, "revive_story_graph")                                                 \
    X(EventDeclineStoryRevive, "decline_story_revive")                                             \
    X(EventDeclineStoryGraphRevive, "decline_story_graph_revive")                                  \
    X(EventDoubleStoryReward, "double_story_reward")                                               \
    X(EventDoubleStoryGraphReward, "double_story_graph_reward")                                    \
    X(EventCompleteStorySublevel, "complete_story_sublevel")                                       \
    X(EventCompleteStoryGraphSublevel, "complete_story_graph_sublevel")                            \
    X(EventClaimChallengeStarReward, "claim_challenge_star_reward")                                \
    X(EventBuildBuilding, "build_building")                                                        \
    X(EventReshuffleTownPersonChoices, "reshuffle_town_person_choices")                            \
    X(EventPickAdTownPerson, "pick_ad_town_person")                                                \
    X(EventReshufflePerson, "reshuffle_town_people")                                               \
    X(EventPickAdBuilding, "pick_ad_building")                                                     \
    X(EventPickBuilding, "pick_building")                                                          \
    X(EventAddTownPerson, "add_town_person")                                                       \
    X(EventProgressTown, "progress_town")                                                          \
    X(EventStartTown, "start_town")                                                                \
    X(EventCompleteTown, "complete_town")                                                          \
    X(EventBuySkin, "buy_skin")                                                                    \
    X(EventProgressSkin, "progress_skin")                                                          \
    X(EventClaimSkin, "claim_skin")                                                                \
    X(EventRVCollect, "rv_collect")                                                                \
    X(EventAdShow, "ad_show")                                                                      \
    X(EventAdLoad, "ad_load")                                                                      \
    X(EventAdLoadFail, "ad_load_fail")                                                             \
    X(EventAdShowFail, "ad_show_fail")                                                             \
    X(EventAdEnd, "ad_end")                                                                        \
    X(EventAdClick, "ad_click")                                                                    \
    X(EventCollectDailyReward, "collect_daily_reward")                                             \
    X(EventDoubleDailyReward, "double_daily_reward")                                               \
    X(EventIAPFail, "iap_fail")                                                                    \
    X(EventClaimShopHardCurrency, "claim_shop_coin")                                               \
    X(EventLevelCompleteCountFormat, "level_complete_{0}")                                         \
    X(EventChallengeCompleteCountFormat, "challenge_complete{0}")                                  \
    X(EventWatchInt, "watch_interstitial")                                                         \
    X(EventWatchIntCountFormat, "watch_interstitial_{0}")                                          \
    X(EventWatchRVCountFormat, "watch_rewarded_{0}")                                               \
    X(EventDailyChallengePlayPrev, "play_prev_daily_challenge")                                    \
    X(EventDailyChallengeProgress, "progress_daily_challenge")                                     \
    X(EventDoubleDailyChallengeReward, "double_daily_challenge_reward")                            \
    X(EventUseDailyChallengeRevive, "revive_daily_challenge")                                      \
    X(EventDeclineDailyChallengeRevive, "decline_daily_challenge_revive")                          \
    X(EventUseDailyChallengeSolve, "use_daily_challenge_tip")                                      \
    X(EventGetDailyChalengeSolve, "get_daily_challenge_tip")                                       \
    X(EventUseDailyChallengeEraser, "use_daily_challenge_eraser")                                  \
    X(EventGetDailyChalengeEraser, "get_daily_challenge_eraser")                                   \
    X(EventUseDailyChallengeFreeze, "use_daily_challenge_freeze")                                  \
    X(EventGetDailyChalengeFreeze, "get_daily_challenge_freeze")                                   \
    X(EventClaimDailyChallengeChest, "claim_daily_challenge_chest")                                \
    X(EventJoinRace, "join_race")                                                                  \
    X(EventFinishRace, "finish_race")                                                              \
    X(EventRaceExpired, "race_expired")                                                            \
    X(EventSkipRaceCooldown, "skip_race_cooldown")                                                 \
    X(EventRefillEnergy, "refill_energy")                                                          \
    X(EventUseEnergy, "use_energy")                                                                \
    X(EventEnterShop, "enter_shop")                                                                \
    X(EventUIInteraction, "ui_interaction")                                                        \
    X(EventCompletedAllTowns, "completed_all_towns")                                               \
    X(EventJoinRacesCountFormat, "join_races_{0}")                                                 \
    X(EventUnlockDailyChallengesFormat, "unlock_dailychallenges_{0}")                              \
    X(EventUnlockStoriesFormat, "unlock_stories_{0}")                                              \
    X(EventUseStorySolve, "use_story_tip")                                                         \
    X(EventGetStorySolve, "get_story_tip")                                                         \
    X(EventUseStoryEraser, "use_story_eraser")                                                     \
    X(EventGetStoryEraser, "get_story_eraser")                                                     \
    X(EventUseStoryFreeze, "use_story_freeze")                                                     \
    X(EventGetStoryFreeze, "get_story_freeze")                                                     \
    X(EventUseStoryGraphSolve, "use_story_graph_tip")                                              \
    X(EventGetStoryGraphSolve, "get_story_graph_tip")                                              \
    X(EventUseStoryGraphEraser, "use_story_graph_eraser")                                          \
    X(EventGetStoryGraphEraser, "get_story_graph_eraser")                                          \
    X(EventUseStoryGraphFreeze, "use_story_graph_freeze")                                          \
    X(EventGetStoryGraphFreeze, "get_story_graph_freeze")                                          \
    X(EventBuySnowmanPart, "buy_snowman_part")                                                     \
    X(EventProgressSnowmanPart, "progress_snowman_part")                                           \
    X(EventClaimXmasMilestone, "collect_xmas_milestone")                                           \
    X(EventCollectXmasGift, "collect_xmas_gift")                                                   \
    X(EventCollectPrevXmasGift, "collect_prev_xmas_gift")                                          \
    X(EventCollectAllXmasGift, "collect_all_xmas_gift")                                            \
    X(EventDoubleXmasGift, "double_xmas_gift")                                                     \
    X(EventDoublePrevXmasGift, "double_prev_xmas_gift")                                            \
    X(EventDoubleAllXmasGift, "double_all_xmas_gift")                                              \
    X(EventClaimCalendarEventMilestone, "claim_{0}_milestone")                                     \
    X(EventCollectCalendarEventGift, "collect_{0}_gift")                                           \
    X(EventCollectPrevEventGift, "collect_prev_{0}_gift")                                          \
    X(EventCollectAllEventGift, "collect_all_{0}_gift")                                            \
    X(EventDoubleCalendarEventGift, "double_{0}_gift")                                             \
    X(EventDoublePrevCalendarEventGift, "double_prev_{0}_gift")                                    \
    X(EventDoubleAllCalendarEventGift, "double_all_{0}_gift")                                      \
    X(ParameterLevelStage, "level_stage")                                                          \
    X(ParamIsOffer, "is_offer")                                                                    \
    X(ParamIsExtend, "is_extend")                                                                  \
    X(ParamIsQuit, "is_quit")                                                                      \
    X(ParamAdType, "ad_type")                                                                      \
    X(ParamAdPlacement, "placement")                                                               \
    X(ParamAttemptCount, "attempt_count")                                                          \
    X(ParamMilestoneId, "milestone_id")                                                            \
    X(ParamCount, "count")                                                                         \
    X(ParamTownId, "town_id")                                                                      \
    X(ParamBuildingId, "building_id")                                                              \
    X(ParamIsTutorial, "is_tutorial")                                                              \
    X(ParamIsFinalDay, "is_final_day")                                                             \
    X(ParamName, "name")                                                                           \
    X(ParamLocation, "location")                                                                   \
    X(ParamProductId, "product_id")                                                                \
    X(ParamCurrency, "currency")                                                                   \
    X(ParamMonthYear, "month_year")                                                                \
    X(ParamIndex, "index")                                                                         \
    X(ParamRank, "rank")                                                                           \
    X(ParamDuration, "duration")                                                                   \
    X(ParamMode, "mode")                                                                           \
    X(ParamAction, "action")                                                                       \
    X(ParamFailReason, "fail_reason")
