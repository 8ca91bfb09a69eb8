#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "game/GameplayMode.h"
#include "game/PaymentType.h"
#include "game/energy/EnergyUsageType.h"

namespace kinloom {

class GameItem;
}  // namespace kinloom
namespace sdk::ads {
struct AdInfo;
}  // namespace sdk::ads
namespace kinloom {

// The kinds of analytics clients, by the service they report to.
enum class AnalyticType { Game = 0, Attribution = 1, Publisher = 2, Mobile = 3 };

// One game event as the clients receive it: its name, its arguments by name in call order, and which play
// it belongs to (level, challenge, daily challenge, story) when it belongs to one.
struct AnalyticEvent {
    enum class Play { None, Level, Challenge, DailyChallenge, Story };
    enum class Stage { None, Start, Step, Complete, Fail };
    std::string name;
    engine::Json params;
    Play play = Play::None;
    Stage stage = Stage::None;
};

// The game's analytics vocabulary: one operation per game event; each client turns an event into one call
// of its SDK. Scores are optional; costs and rewards are GameItems (an empty one: nothing paid or granted).
class BaseAnalyticClient {
public:
    virtual ~BaseAnalyticClient() = default;
    virtual AnalyticType Type() const = 0;
    virtual void Initialize() {}

    void LevelStart(int levelNum, const std::string& levelMainType);
    void LevelStep(int levelNum, int sublevelNum, const std::string& levelMainType, std::optional<int> score);
    void LevelComplete(int levelNum, const std::string& levelMainType, const GameItem& itemReward, std::optional<int> score);
    void LevelFail(int levelNum, int sublevelNum, const std::string& levelMainType, const std::string& failReason,
                   std::optional<int> score);
    void LevelAbandoned(int levelNum, const std::string& levelMainType);
    void UseRevive(int levelNum, const GameItem& itemCost);
    void DeclineRevive(int levelNum);
    void UseDoubleLevelReward(int levelNum, const GameItem& itemReward);
    void UseEnergy(GameplayMode mode, EnergyUsageType usageType);

    void ChallengeStart(int levelNum, int attemptNum);
    void ChallengeStep(int levelNum, int sublevelNum, int attemptNum, std::optional<int> score);
    void ChallengeComplete(int levelNum, int attemptNum, bool isExtend, const GameItem& itemReward, std::optional<int> score);
    void ChallengeFail(int levelNum, int sublevelNum, int attemptNum, bool isExtend, bool isQuit, std::optional<int> score,
                       const std::string& failReason);
    void UseDoubleChallengeReward(int levelNum, const GameItem& itemReward);
    void UseExtendChallengeTime(int levelNum);
    void UseReviveChallenge(int levelNum, const GameItem& itemCost);
    void DeclineChallengeRevive(int levelNum);
    void ChallengeUnlock(int levelNum, const GameItem& itemCost);
    // Started again after a rewarded advertisement, its free attempts used up.
    void ChallengeRetry(int levelNum);

    void DailyChallengeStart(int levelNum, int attemptNum);
    void DailyChallengeProgress(int totalCount);
    void DailyChallengeComplete(int levelNum, int attemptNum, const GameItem& itemReward, std::optional<int> score);
    void DailyChallengeFail(int levelNum, int attemptNum, bool isQuit, std::optional<int> score, const std::string& failReason);
    void UseDoubleDailyChallengeReward(int levelNum, int attemptNum, const GameItem& itemReward);
    void UseDailyChallengeRevive(int levelNum, int attemptNum, const GameItem& itemCost);
    void DeclineDailyChallengeRevive(int levelNum, int attemptNum);

    void StoryStart(StoryMode storyMode, int levelNum, int attemptNum);
    void StoryStep(StoryMode storyMode, int levelNum, int sublevelNum, int attemptNum, std::optional<int> score);
    void StoryComplete(StoryMode storyMode, int levelNum, int attemptNum, const GameItem& itemReward, std::optional<int> score);
    void StoryFail(StoryMode storyMode, int levelNum, int sublevelNum, int attemptNum, bool isQuit, std::optional<int> score,
                   const std::string& failReason);
    void UseStoryRevive(StoryMode storyMode, int levelNum, int attemptNum, const GameItem& itemCost);
    void DeclineStoryRevive(StoryMode storyMode, int levelNum, int attemptNum);
    void UseDoubleStoryReward(StoryMode storyMode, int levelNum, int attemptNum, const GameItem& itemReward);

    void UseSolve(GameplayMode mode, int levelNum, int attemptNum, const GameItem& itemCost);
    void UseEraser(GameplayMode mode, int levelNum, int attemptNum, const GameItem& itemCost);
    void UseFreeze(GameplayMode mode, int levelNum, int attemptNum, const GameItem& itemCost);
    void GetSolve(GameplayMode mode, int levelNum, int attemptNum);
    void GetEraser(GameplayMode mode, int levelNum, int attemptNum);
    void GetFreeze(GameplayMode mode, int levelNum, int attemptNum);

    void StoryUnlock(StoryMode storyMode, int levelNum, bool isOffer);
    void StoryUnlockProgress(const std::vector<std::pair<StoryMode, int>>& modeUnlockCountList);
    void BuySkin(const std::string& skinId, const GameItem& itemCost);
    void ClaimSkin(const std::string& skinId, bool isOffer, int levelNum);
    void ProgressSkin(int ownCount);
    void ClaimChallengeStarReward(const std::string& milestoneId, const GameItem& itemReward);
    // A past day's daily challenge opened after a rewarded advertisement.
    void DailyChallengePlayPrev();
    // `chestMonth` 1 to 12, of the chest's month.
    void ClaimDailyChallengeChest(int chestIndex, int chestMonth, int chestYear, const GameItem& itemReward);

    void CompleteTown(const std::string& townId, int townNumber, int builtCount, bool isAllTownCompleted,
                      const GameItem& itemReward);
    void JoinRace(int joinCount, PaymentType paymentType, int cost);
    void FinishRace(int joinCount, int rank, const GameItem& itemReward, int duration);
    void RaceExpired(int joinCount, int rank, const GameItem& itemReward, int levelCount);
    void SkipRaceCooldown(int joinCount);
    void UIInteraction(const std::string& uiName, const std::string& uiAction);
    // The login reward collected; `isFinalDay` on the seventh day.
    void CollectDailyReward(bool isFinalDay, const GameItem& itemReward);
    void DoubleDailyReward(bool isFinalDay, const GameItem& itemReward);

    void SetHardCurrency(int value);
    void SetSoftCurrency(int value);
    void RefillEnergy(int startingEnergy, const GameItem& itemCost);
    void IAPPurchase(const std::string& purchaseName, const std::string& purchaseLocation, const std::string& productId,
                     const std::string& itemCurrency, float itemPrice, const std::string& transactionId, const GameItem& itemReward);
    void IAPFail(const std::string& purchaseName, const std::string& purchaseLocation, const std::string& productId);
    void EnterShop(const std::string& location);
    // Coins collected in the shop by watching a rewarded advertisement.
    void ClaimShopHardCurrency(const GameItem& itemReward);

    void CohortStart(const std::string& experimentName, const std::string& experimentCohort);
    void InterstitialLoadFail();
    void InterstitialShow(const std::string& placement, int showCount, const std::string& networkName);
    void InterstitialShowFail(const std::string& placement, const std::string& networkName);
    void IntOpenLoadFail();
    void IntOpenShow(const std::string& placement, const std::string& networkName);
    void IntOpenShowFail(const std::string& placement, const std::string& networkName);
    void RVLoadFail();
    void RVShow(const std::string& placement, int showCount, const std::string& networkName);
    void RVShowFail(const std::string& placement, const std::string& networkName);
    // The mediation SDK reported the revenue of an impression.
    void TrackAdRevenue(const std::string& adUnitId, const sdk::ads::AdInfo& adInfo);

protected:
    // The client's one SDK call for the event.
    virtual void Send(const AnalyticEvent& event) = 0;

private:
    void Emit(AnalyticEvent event);
};

}  // namespace kinloom
