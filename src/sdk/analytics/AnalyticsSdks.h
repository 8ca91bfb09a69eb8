#pragma once
#include <optional>
#include <string>

#include "engine/Json.h"
#include "sdk/analytics/Product.h"

namespace engine {
class Engine;
}

namespace sdk::analytics {

// The three analytics SDKs the game reports to, worked locally: each call is one JSON line
// {"op": ..., "args": {...}} of its file under "<data>/logs/analytics/" (and of the in-memory recorder).
// Player ids are never among the arguments.

// The game analytics SDK: progression, design and error events.
class GameAnalyticsSdk {
public:
    static constexpr const char* kFile = "game.jsonl";
    enum class ProgressionStatus { Start, Complete, Fail };

    explicit GameAnalyticsSdk(engine::Engine&) {}
    static GameAnalyticsSdk& Current();

    void Initialize(const std::string& gameKey);
    bool IsInitialized() const { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2 = {},
                             const std::string& p3 = {}, std::optional<int> score = {});
    void AddDesignEvent(const std::string& id, std::optional<float> value = {});
    void AddErrorEvent(const std::string& severity, const std::string& message);

private:
    bool initialized_ = false;
};

// The publisher's analytics SDK: its operations with their arguments in the SDK's order. An absent optional,
// an empty text and empty additional data are left out of the line. Additional data is nested maps of
// numbers, booleans and texts.
class PublisherAnalyticsSdk {
public:
    static constexpr const char* kFile = "publisher.jsonl";
    // The receipt status of a transaction the store did not validate.
    static constexpr const char* kReceiptNotValidated = "not_validated";
    using Data = engine::Json;

    explicit PublisherAnalyticsSdk(engine::Engine&) {}
    static PublisherAnalyticsSdk& Current();

    void SetEventWhitelistPriority(int level);
    void GameStart();
    void ABCohort(const std::string& experiment, const std::string& cohort, const Data& data = {});

    void LevelStart(int level, std::optional<int> attempt, std::optional<int> score, const std::string& collection1,
                    const std::string& collection2, const std::string& missionType, const std::string& missionName,
                    const Data& data = {}, std::optional<bool> tutorial = {});
    void LevelStep(int level, int score, const std::string& collection1, const std::string& collection2,
                   const std::string& missionType, const std::string& missionName, std::optional<int> attempt,
                   const Data& data = {}, const std::optional<Reward>& reward = {});
    void LevelComplete(int level, int attempt, std::optional<int> score, const Reward& reward, const std::string& collection1,
                       const std::string& collection2, const std::string& missionType, const std::string& missionName,
                       const Data& data = {}, std::optional<bool> tutorial = {});
    void LevelFail(int level, std::optional<int> attempt, std::optional<int> score, const std::string& collection1,
                   const std::string& collection2, const std::string& missionType, const std::string& missionName,
                   const std::string& failReason, const Data& data = {});
    void LevelAbandoned(int level, int attempt, std::optional<int> score, const std::string& collection1,
                        const std::string& collection2, const std::string& missionName, const std::string& missionType,
                        const Data& data = {});

    void MissionStarted(bool tutorial, const std::string& type, const std::string& name, const std::string& id,
                        std::optional<int> attempt, const Data& data = {});
    void MissionStep(bool tutorial, const std::string& type, const std::string& name, const std::string& id, int userScore,
                     std::optional<int> attempt, const Data& data = {}, const std::optional<Reward>& reward = {});
    void MissionCompleted(bool tutorial, const std::string& type, const std::string& name, const std::string& id,
                          int userScore, std::optional<int> attempt, const Data& data = {},
                          const std::optional<Reward>& reward = {});
    void MissionFailed(bool tutorial, const std::string& type, const std::string& name, const std::string& id, int userScore,
                       std::optional<int> attempt, const Data& data = {}, const std::string& failReason = {});
    void MissionAbandoned(bool tutorial, const std::string& type, const std::string& name, const std::string& id,
                          int userScore, std::optional<int> attempt, const Data& data = {});
    // The record forms.
    void MissionStarted(const Mission& mission, const Data& data = {});
    void MissionStep(const Mission& mission, const Data& data = {});
    void MissionCompleted(const Mission& mission, const Data& data = {});
    void MissionFailed(const Mission& mission, const Data& data = {});

    void EconomyEvent(const std::string& purchaseName, const Product& spent, const Product& received,
                      const std::string& location, const std::string& productId, const std::string& transactionId,
                      const Data& data, const std::string& receiptStatus);
    void RewardedVideoCollect(const std::string& placement, const Reward& reward, std::optional<int> level = {},
                              const Data& data = {});
    void PowerUpUsed(const std::string& missionId, const std::string& missionType, int attempt, const std::string& name,
                     const Data& data = {});
    void SetSoftCurrency(int value);
    void SetHardCurrency(int value);
    void ShopEntered(const std::string& name, const std::string& id = {}, const std::string& type = {}, const Data& data = {});
    void ErrorEvent(const std::string& severity, const std::string& message, const Data& data = {});

private:
    void Write(const char* op, engine::Json args);
};

// The mobile analytics SDK's events: a name and typed parameters. Only texts, whole numbers that fit 64 bits
// and doubles are sent; any other parameter is left out and logged.
class MobileAnalyticsSdk {
public:
    static constexpr const char* kFile = "mobile.jsonl";
    // The names the SDK itself defines.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventPurchase = "purchase";
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kParamLevel = "level";
    static constexpr const char* kParamLevelName = "level_name";
    static constexpr const char* kParamScore = "score";
    static constexpr const char* kParamIndex = "index";
    static constexpr const char* kParamLocation = "location";
    static constexpr const char* kParamCurrency = "currency";
    static constexpr const char* kParamPrice = "price";
    static constexpr const char* kParamTransactionId = "transaction_id";
    static constexpr const char* kParamAdPlatform = "ad_platform";
    static constexpr const char* kParamAdSource = "ad_source";
    static constexpr const char* kParamAdUnitName = "ad_unit_name";
    static constexpr const char* kParamAdFormat = "ad_format";
    static constexpr const char* kParamValue = "value";
    explicit MobileAnalyticsSdk(engine::Engine&) {}
    static MobileAnalyticsSdk& Current();
    void LogEvent(const std::string& name, const engine::Json& parameters);
};

}  // namespace sdk::analytics
