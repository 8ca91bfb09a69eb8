#include "analytics/BaseAnalyticClient.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/GameItem.h"
#include "game/GameplayModeExtension.h"
#include "sdk/ads/AdTypes.h"

namespace kinloom {
using engine::Json;
using Play = AnalyticEvent::Play;
using Stage = AnalyticEvent::Stage;

namespace {

Json Score(std::optional<int> score) { return score ? Json(*score) : Json(nullptr); }
Json Item(const GameItem& item) { return item.Serialize(); }
int Mode(StoryMode mode) { return static_cast<int>(mode); }
std::string Mode(GameplayMode mode) { return GameplayModeExtension::GetAnalyticName(mode); }
const char* Usage(EnergyUsageType t) {
    switch (t) {
    case EnergyUsageType::Quit: return "quit";
    case EnergyUsageType::Fail: return "fail";
    default: return "none";
    }
}

}  // namespace

void BaseAnalyticClient::Emit(AnalyticEvent event) {
    // One client's failure never reaches the game code that sent the event.
    try {
        Send(event);
    } catch (...) {
        engine::Log::Exception("analytics " + event.name, std::current_exception());
    }
}

void BaseAnalyticClient::LevelStart(int levelNum, const std::string& type) {
    Emit({"LevelStart", {{"levelNum", levelNum}, {"levelMainType", type}}, Play::Level, Stage::Start});
}
void BaseAnalyticClient::LevelStep(int levelNum, int sublevelNum, const std::string& type, std::optional<int> score) {
    Emit({"LevelStep", {{"levelNum", levelNum}, {"sublevelNum", sublevelNum}, {"levelMainType", type}, {"score", Score(score)}},
          Play::Level, Stage::Step});
}
void BaseAnalyticClient::LevelComplete(int levelNum, const std::string& type, const GameItem& reward, std::optional<int> score) {
    Emit({"LevelComplete", {{"levelNum", levelNum}, {"levelMainType", type}, {"itemReward", Item(reward)}, {"score", Score(score)}},
          Play::Level, Stage::Complete});
}
void BaseAnalyticClient::LevelFail(int levelNum, int sublevelNum, const std::string& type, const std::string& reason,
                                   std::optional<int> score) {
    Emit({"LevelFail", {{"levelNum", levelNum}, {"sublevelNum", sublevelNum}, {"levelMainType", type}, {"failReason", reason},
                        {"score", Score(score)}}, Play::Level, Stage::Fail});
}
void BaseAnalyticClient::LevelAbandoned(int levelNum, const std::string& type) {
    Emit({"LevelAbandoned", {{"levelNum", levelNum}, {"levelMainType", type}}, Play::Level});
}
void BaseAnalyticClient::UseRevive(int levelNum, const GameItem& cost) {
    Emit({"UseRevive", {{"levelNum", levelNum}, {"itemCost", Item(cost)}}, Play::Level});
}
void BaseAnalyticClient::DeclineRevive(int levelNum) { Emit({"DeclineRevive", {{"levelNum", levelNum}}, Play::Level}); }
void BaseAnalyticClient::UseDoubleLevelReward(int levelNum, const GameItem& reward) {
    Emit({"UseDoubleLevelReward", {{"levelNum", levelNum}, {"itemReward", Item(reward)}}, Play::Level});
}
void BaseAnalyticClient::UseEnergy(GameplayMode mode, EnergyUsageType usage) {
    Emit({"UseEnergy", {{"mode", Mode(mode)}, {"usageType", Usage(usage)}}});
}

void BaseAnalyticClient::ChallengeStart(int levelNum, int attemptNum) {
    Emit({"ChallengeStart", {{"levelNum", levelNum}, {"attemptNum", attemptNum}}, Play::Challenge, Stage::Start});
}
void BaseAnalyticClient::ChallengeStep(int levelNum, int sublevelNum, int attemptNum, std::optional<int> score) {
    Emit({"ChallengeStep", {{"levelNum", levelNum}, {"sublevelNum", sublevelNum}, {"attemptNum", attemptNum}, {"score", Score(score)}},
          Play::Challenge, Stage::Step});
}
void BaseAnalyticClient::ChallengeComplete(int levelNum, int attemptNum, bool isExtend, const GameItem& reward, std::optional<int> score) {
    Emit({"ChallengeComplete", {{"levelNum", levelNum}, {"attemptNum", attemptNum}, {"isExtend", isExtend},
                                {"itemReward", Item(reward)}, {"score", Score(score)}}, Play::Challenge, Stage::Complete});
}
void BaseAnalyticClient::ChallengeFail(int levelNum, int sublevelNum, int attemptNum, bool isExtend, bool isQuit,
                                       std::optional<int> score, const std::string& reason) {
    Emit({"ChallengeFail", {{"levelNum", levelNum}, {"sublevelNum", sublevelNum}, {"attemptNum", attemptNum}, {"isExtend", isExtend},
                            {"isQuit", isQuit}, {"score", Score(score)}, {"failReason", reason}}, Play::Challenge, Stage::Fail});
}
void BaseAnalyticClient::UseDoubleChallengeReward(int levelNum, const GameItem& reward) {
    Emit({"UseDoubleChallengeReward", {{"levelNum", levelNum}, {"itemReward", Item(reward)}}, Play::Challenge});
}
void BaseAnalyticClient::UseExtendChallengeTime(int levelNum) {
    Emit({"UseExtendChallengeTime", {{"levelNum", levelNum}}, Play::Challenge});
}
void BaseAnalyticClient::UseReviveChallenge(int levelNum, const GameItem& cost) {
    Emit({"UseReviveChallenge", {{"levelNum", levelNum}, {"itemCost", Item(cost)}}, Play::Challenge});
}
void BaseAnalyticClient::DeclineChallengeRevive(int levelNum) {
    Emit({"DeclineChallengeRevive", {{"levelNum", levelNum}}, Play::Challenge});
}
void BaseAnalyticClient::ChallengeUnlock(int levelNum, const GameItem& cost) {
    Emit({"ChallengeUnlock", {{"levelNum", levelNum}, {"itemCost", Item(cost)}}, Play::Challenge});
}
void BaseAnalyticClient::ChallengeRetry(int levelNum) { Emit({"ChallengeRetry", {{"levelNum", levelNum}}, Play::Challenge}); }
void BaseAnalyticClient::DailyChallengeStart(int levelNum, int attemptNum) {
    Emit({"DailyChallengeStart", {{"levelNum", levelNum}, {"attemptNum", attemptNum}}, Play::DailyChallenge, Stage::Start});
}
void BaseAnalyticClient::DailyChallengeProgress(int totalCount) {
    Emit({"DailyChallengeProgress", {{"totalCount", totalCount}}, Play::DailyChallenge});
}
void BaseAnalyticClient::DailyChallengeComplete(int levelNum, int attemptNum, const GameItem& reward, std::optional<int> score) {
    Emit({"DailyChallengeComplete", {{"levelNum", levelNum}, {"attemptNum", attemptNum}, {"itemReward", Item(reward)},
                                     {"score", Score(score)}}, Play::DailyChallenge, Stage::Complete});
}
void BaseAnalyticClient::DailyChallengeFail(int levelNum, int attemptNum, bool isQuit, std::optional<int> score,
                                            const std::string& reason) {
    Emit({"DailyChallengeFail", {{"levelNum", levelNum}, {"attemptNum", attemptNum}, {"isQuit", isQuit}, {"score", Score(score)},
                                 {"failReason", reason}}, Play::DailyChallenge, Stage::Fail});
}
void BaseAnalyticClient::UseDoubleDailyChallengeReward(int levelNum, int attemptNum, const GameItem& reward) {
    Emit({"UseDoubleDailyChallengeReward", {{"levelNum", levelNum}, {"attemptNum", attemptNum}, {"itemReward", Item(reward)}},
          Play::DailyChallenge});
}
void BaseAnalyticClient::UseDailyChallengeRevive(int levelNum, int attemptNum, const GameItem& cost) {
    Emit({"UseDailyChallengeRevive", {{"levelNum", levelNum}, {"attemptNum", attemptNum}, {"itemCost", Item(cost)}},
          Play::DailyChallenge});
}
void BaseAnalyticClient::DeclineDailyChallengeRevive(int levelNum, int attemptNum) {
    Emit({"DeclineDailyChallengeRevive", {{"levelNum", levelNum}, {"attemptNum", attemptNum}}, Play::DailyChallenge});
}

void BaseAnalyticClient::StoryStart(StoryMode m, int levelNum, int attemptNum) {
    Emit({"StoryStart", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"attemptNum", attemptNum}}, Play::Story, Stage::Start});
}
void BaseAnalyticClient::StoryStep(StoryMode m, int levelNum, int sublevelNum, int attemptNum, std::optional<int> score) {
    Emit({"StoryStep", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"sublevelNum", sublevelNum}, {"attemptNum", attemptNum},
                        {"score", Score(score)}}, Play::Story, Stage::Step});
}
void BaseAnalyticClient::StoryComplete(StoryMode m, int levelNum, int attemptNum, const GameItem& reward, std::optional<int> score) {
    Emit({"StoryComplete", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"attemptNum", attemptNum}, {"itemReward", Item(reward)},
                            {"score", Score(score)}}, Play::Story, Stage::Complete});
}
void BaseAnalyticClient::StoryFail(StoryMode m, int levelNum, int sublevelNum, int attemptNum, bool isQuit, std::optional<int> score,
                                   const std::string& reason) {
    Emit({"StoryFail", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"sublevelNum", sublevelNum}, {"attemptNum", attemptNum},
                        {"isQuit", isQuit}, {"score", Score(score)}, {"failReason", reason}}, Play::Story, Stage::Fail});
}
void BaseAnalyticClient::UseStoryRevive(StoryMode m, int levelNum, int attemptNum, const GameItem& cost) {
    Emit({"UseStoryRevive", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"attemptNum", attemptNum}, {"itemCost", Item(cost)}},
          Play::Story});
}
void BaseAnalyticClient::DeclineStoryRevive(StoryMode m, int levelNum, int attemptNum) {
    Emit({"DeclineStoryRevive", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"attemptNum", attemptNum}}, Play::Story});
}
void BaseAnalyticClient::UseDoubleStoryReward(StoryMode m, int levelNum, int attemptNum, const GameItem& reward) {
    Emit({"UseDoubleStoryReward", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"attemptNum", attemptNum},
                                   {"itemReward", Item(reward)}}, Play::Story});
}

namespace {
Json PowerUp(GameplayMode mode, int levelNum, int attemptNum) {
    return Json{{"mode", Mode(mode)}, {"levelNum", levelNum}, {"attemptNum", attemptNum}};
}
Json WithCost(Json j, const GameItem& cost) {
    j["itemCost"] = Item(cost);
    return j;
}
}  // namespace

void BaseAnalyticClient::UseSolve(GameplayMode m, int l, int a, const GameItem& c) { Emit({"UseSolve", WithCost(PowerUp(m, l, a), c)}); }
void BaseAnalyticClient::UseEraser(GameplayMode m, int l, int a, const GameItem& c) { Emit({"UseEraser", WithCost(PowerUp(m, l, a), c)}); }
void BaseAnalyticClient::UseFreeze(GameplayMode m, int l, int a, const GameItem& c) { Emit({"UseFreeze", WithCost(PowerUp(m, l, a), c)}); }
void BaseAnalyticClient::GetSolve(GameplayMode m, int l, int a) { Emit({"GetSolve", PowerUp(m, l, a)}); }
void BaseAnalyticClient::GetEraser(GameplayMode m, int l, int a) { Emit({"GetEraser", PowerUp(m, l, a)}); }
void BaseAnalyticClient::GetFreeze(GameplayMode m, int l, int a) { Emit({"GetFreeze", PowerUp(m, l, a)}); }

void BaseAnalyticClient::StoryUnlock(StoryMode m, int levelNum, bool isOffer) {
    Emit({"StoryUnlock", {{"storyMode", Mode(m)}, {"levelNum", levelNum}, {"isOffer", isOffer}}});
}
void BaseAnalyticClient::StoryUnlockProgress(const std::vector<std::pair<StoryMode, int>>& list) {
    Json counts = Json::array();
    for (const auto& [mode, count] : list) counts.push_back({{"storyMode", Mode(mode)}, {"count", count}});
    Emit({"StoryUnlockProgress", {{"modeUnlockCountList", counts}}});
}
void BaseAnalyticClient::BuySkin(const std::string& skinId, const GameItem& cost) {
    Emit({"BuySkin", {{"skinId", skinId}, {"itemCost", Item(cost)}}});
}
void BaseAnalyticClient::ClaimSkin(const std::string& skinId, bool isOffer, int levelNum) {
    Emit({"ClaimSkin", {{"skinId", skinId}, {"isOffer", isOffer}, {"levelNum", levelNum}}});
}
void BaseAnalyticClient::ProgressSkin(int ownCount) { Emit({"ProgressSkin", {{"ownCount", ownCount}}}); }
void BaseAnalyticClient::ClaimChallengeStarReward(const std::string& milestoneId, const GameItem& reward) {
    Emit({"ClaimChallengeStarReward", {{"milestoneId", milestoneId}, {"itemReward", Item(reward)}}});
}
void BaseAnalyticClient::DailyChallengePlayPrev() { Emit({"DailyChallengePlayPrev", engine::Json::object()}); }
void BaseAnalyticClient::ClaimDailyChallengeChest(int chestIndex, int chestMonth, int chestYear, const GameItem& reward) {
    Emit({"ClaimDailyChallengeChest",
          {{"chestIndex", chestIndex}, {"chestMonth", chestMonth}, {"chestYear", chestYear}, {"itemReward", Item(reward)}}});
}

void BaseAnalyticClient::CompleteTown(const std::string& townId, int townNumber, int builtCount, bool isAllTownCompleted,
                                      const GameItem& reward) {
    Emit({"CompleteTown", {{"townId", townId}, {"townNumber", townNumber}, {"builtCount", builtCount},
                           {"isAllTownCompleted", isAllTownCompleted}, {"itemReward", Item(reward)}}});
}
void BaseAnalyticClient::JoinRace(int joinCount, PaymentType paymentType, int cost) {
    Emit({"JoinRace", {{"joinCount", joinCount}, {"paymentType", static_cast<int>(paymentType)}, {"cost", cost}}});
}

void BaseAnalyticClient::FinishRace(int joinCount, int rank, const GameItem& reward, int duration) {
    Emit({"FinishRace", {{"joinCount", joinCount}, {"rank", rank}, {"itemReward", Item(reward)}, {"duration", duration}}});
}
void BaseAnalyticClient::RaceExpired(int joinCount, int rank, const GameItem& reward, int levelCount) {
    Emit({"RaceExpired", {{"joinCount", joinCount}, {"rank", rank}, {"itemReward", Item(reward)}, {"levelCount", levelCount}}});
}
void BaseAnalyticClient::SkipRaceCooldown(int joinCount) { Emit({"SkipRaceCooldown", {{"joinCount", joinCount}}}); }
void BaseAnalyticClient::UIInteraction(const std::string& uiName, const std::string& uiAction) {
    Emit({"UIInteraction", {{"uiName", uiName}, {"uiAction", uiAction}}});
}
void BaseAnalyticClient::CollectDailyReward(bool isFinalDay, const GameItem& reward) {
    Emit({"CollectDailyReward", {{"isFinalDay", isFinalDay}, {"itemReward", Item(reward)}}});
}
void BaseAnalyticClient::DoubleDailyReward(bool isFinalDay, const GameItem& reward) {
    Emit({"DoubleDailyReward", {{"isFinalDay", isFinalDay}, {"itemReward", Item(reward)}}});
}

void BaseAnalyticClient::SetHardCurrency(int value) { Emit({"SetHardCurrency", {{"value", value}}}); }
void BaseAnalyticClient::SetSoftCurrency(int value) { Emit({"SetSoftCurrency", {{"value", value}}}); }
void BaseAnalyticClient::RefillEnergy(int startingEnergy, const GameItem& cost) {
    Emit({"RefillEnergy", {{"startingEnergy", startingEnergy}, {"itemCost", Item(cost)}}});
}
void BaseAnalyticClient::IAPPurchase(const std::string& name, const std::string& location, const std::string& productId,
                                     const std::string& currency, float price, const std::string& transactionId,
                                     const GameItem& reward) {
    Emit({"IAPPurchase", {{"purchaseName", name}, {"purchaseLocation", location}, {"productId", productId}, {"itemCurrency", currency},
                          {"itemPrice", price}, {"transactionId", transactionId}, {"itemReward", Item(reward)}}});
}
void BaseAnalyticClient::IAPFail(const std::string& name, const std::string& location, const std::string& productId) {
    Emit({"IAPFail", {{"purchaseName", name}, {"purchaseLocation", location}, {"productId", productId}}});
}
void BaseAnalyticClient::EnterShop(const std::string& location) { Emit({"EnterShop", {{"location", location}}}); }
void BaseAnalyticClient::ClaimShopHardCurrency(const GameItem& reward) {
    Emit({"ClaimShopHardCurrency", {{"itemReward", Item(reward)}}});
}

void BaseAnalyticClient::CohortStart(const std::string& name, const std::string& cohort) {
    Emit({"CohortStart", {{"experimentName", name}, {"experimentCohort", cohort}}});
}
void BaseAnalyticClient::InterstitialLoadFail() { Emit({"InterstitialLoadFail", Json::object()}); }
void BaseAnalyticClient::InterstitialShow(const std::string& placement, int showCount, const std::string& network) {
    Emit({"InterstitialShow", {{"placement", placement}, {"showCount", showCount}, {"networkName", network}}});
}
void BaseAnalyticClient::InterstitialShowFail(const std::string& placement, const std::string& network) {
    Emit({"InterstitialShowFail", {{"placement", placement}, {"networkName", network}}});
}
void BaseAnalyticClient::IntOpenLoadFail() { Emit({"IntOpenLoadFail", Json::object()}); }
void BaseAnalyticClient::IntOpenShow(const std::string& placement, const std::string& network) {
    Emit({"IntOpenShow", {{"placement", placement}, {"networkName", network}}});
}
void BaseAnalyticClient::IntOpenShowFail(const std::string& placement, const std::string& network) {
    Emit({"IntOpenShowFail", {{"placement", placement}, {"networkName", network}}});
}
void BaseAnalyticClient::RVLoadFail() { Emit({"RVLoadFail", Json::object()}); }
void BaseAnalyticClient::RVShow(const std::string& placement, int showCount, const std::string& network) {
    Emit({"RVShow", {{"placement", placement}, {"showCount", showCount}, {"networkName", network}}});
}
void BaseAnalyticClient::RVShowFail(const std::string& placement, const std::string& network) {
    Emit({"RVShowFail", {{"placement", placement}, {"networkName", network}}});
}
void BaseAnalyticClient::TrackAdRevenue(const std::string& adUnitId, const sdk::ads::AdInfo& adInfo) {
    Emit({"TrackAdRevenue", {{"adUnitId", adUnitId}, {"adInfo", adInfo.ToJson()}}});
}

}  // namespace kinloom
