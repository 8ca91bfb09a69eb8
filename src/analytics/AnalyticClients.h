#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "analytics/BaseAnalyticClient.h"
#include "analytics/PublisherAnalyticClient.h"

namespace kinloom {

class GameItem;

// Kind 0: plays become progression events with zero-padded names ("level_007", "sublevel_02"), everything
// else a design event whose id joins an action word with the game's identifiers; milestones at fixed counts.
class GameAnalyticClient : public BaseAnalyticClient {
public:
    AnalyticType Type() const override { return AnalyticType::Game; }
    // Starts the SDK the first time only.
    void Initialize() override;

    static std::string GetProgression1(int levelNum);
    static std::string GetSublevelString(int sublevelNum);
    static std::string GetChallengeProgression1(int levelNum);
    static std::string GetDailyChallengeProgression1(int levelNum);
    static std::string GetStoryProgression1(StoryMode storyMode, int levelNum);
    static std::string GetAttemptCountKey(int attemptNum) { return attemptNum > 1 ? "reattempt" : "attempt_01"; }
    static std::string GetIsExtendKey(bool isExtend) { return isExtend ? "extend" : "not_extend"; }
    static std::string GetIsQuitKey(bool isQuit) { return isQuit ? "quit" : "not_quit"; }
    static std::string GetIsOfferKey(bool isOffer) { return isOffer ? "offer" : "not_offer"; }
    static std::string GetIsFinalDay(bool isFinalDay) { return isFinalDay ? "final_day" : "not_final_day"; }
    static std::string GetCountKey(int value) { return "count_" + std::to_string(value); }
    static std::string GetIndexKey(int value) { return "index_" + std::to_string(value); }
    static std::string GetRankKey(int rank) { return "rank_" + std::to_string(rank); }
    static std::string GetMonthYearKey(int month, int year);

protected:
    void Send(const AnalyticEvent& event) override;

private:
    bool _isInitialized = false;
};

// One parameter of a mobile analytics event: a text, a 64-bit integer or a double.
struct MobileParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};
using MobileParameters = std::vector<MobileParameter>;

// Kind 3: snake-case events with typed parameters; rewards and costs spread into one "receive_"/"spend_"
// parameter per part of the bag, an "rv_collect" after whatever a rewarded video paid for, and milestone
// events whose names carry their counts.
class MobileAnalyticClient : public BaseAnalyticClient {
public:
    static constexpr const char* PrefixItemReward = "receive_";
    static constexpr const char* PrefixItemCost = "spend_";

    AnalyticType Type() const override { return AnalyticType::Mobile; }
    void SetDebug(bool on) { _isDebug = on; }

    // The one place that talks to the SDK.
    void SendEvent(const std::string& eventName, const MobileParameters& parameters);

    static std::string GetLevelParamValue(const std::string& prefix, int levelNum);
    static std::string GetLevelStageParamValue(int sublevelNum);
    static MobileParameters GetGameItemParams(const GameItem& item, const std::string& prefix);
    static MobileParameter GetChallengeParamValue(int levelNum, const std::string& prefix);
    static MobileParameters MergeArrays(const MobileParameters& first, const MobileParameters& second);

protected:
    void Send(const AnalyticEvent& event) override;

private:
    bool _isDebug = false;
};

// "LevelStart" -> "level_start", "IAPPurchase" -> "iap_purchase", "levelNum" -> "level_num".
std::string SnakeCase(const std::string& name);

}  // namespace kinloom
