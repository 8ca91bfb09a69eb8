#include "analytics/AnalyticClients.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {
using engine::Json;
using Play = AnalyticEvent::Play;
using Stage = AnalyticEvent::Stage;

std::string SnakeCase(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool upper = std::isupper(static_cast<unsigned char>(c));
        bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        bool nextLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
        bool prevUpper = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1]));
        if (upper && i > 0 && (prevLower || (prevUpper && nextLower))) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

namespace {

std::string Padded(const char* prefix, int n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return std::string(prefix) + buf;
}

std::string PlayName(const AnalyticEvent& e) {
    int level = engine::json::GetInt(e.params, "levelNum");
    switch (e.play) {
    case Play::Level: return Padded("level_", level, 3);
    case Play::Challenge: return Padded("challenge_", level, 2);
    case Play::DailyChallenge: return Padded("daily_challenge_", level, 2);
    case Play::Story:
        return Padded(engine::json::GetInt(e.params, "storyMode") == 20 ? "story_graph_" : "story_", level, 2);
    default: return {};
    }
}

std::optional<int> ScoreOf(const AnalyticEvent& e) {
    auto it = e.params.find("score");
    if (it == e.params.end() || it->is_null()) return std::nullopt;
    return engine::json::TryInt(*it);
}

}  // namespace

void GameAnalyticClient::Initialize() {
    sdk::analytics::GameAnalyticsSdk::Current().Initialize(sdk::PlatformSettings::Current().Get("game_analytics", "GameKey"));
}

void GameAnalyticClient::Send(const AnalyticEvent& e) {
    using Status = sdk::analytics::GameAnalyticsSdk::ProgressionStatus;
    auto& sdk = sdk::analytics::GameAnalyticsSdk::Current();
    const std::string play = PlayName(e);
    if (e.stage == Stage::Start || e.stage == Stage::Complete || e.stage == Stage::Fail) {
        Status status = e.stage == Stage::Start ? Status::Start : e.stage == Stage::Complete ? Status::Complete : Status::Fail;
        std::string sub = e.params.contains("sublevelNum") ? Padded("sublevel_", engine::json::GetInt(e.params, "sublevelNum"), 2) : "";
        std::optional<int> score;
        if (status != Status::Start) score = ScoreOf(e).value_or(0);
        sdk.AddProgressionEvent(status, play, sub, {}, score);
        return;
    }
    std::string id = SnakeCase(e.name);
    if (!play.empty()) id += ":" + play;
    if (e.stage == Stage::Step) {
        id += ":" + Padded("sublevel_", engine::json::GetInt(e.params, "sublevelNum"), 2);
        sdk.AddDesignEvent(id, static_cast<float>(ScoreOf(e).value_or(0)));
        return;
    }
    sdk.AddDesignEvent(id);
}

namespace {

using sdk::analytics::Product;
using sdk::analytics::Reward;

std::string Collection1(const std::string& prefix, int n) { return Padded((prefix + "_").c_str(), n, 2); }
std::string Collection2(const std::string& prefix, int n, int sub) { return Collection1(prefix, n) + Padded("_", sub, 2); }

// The publisher's mission type of a play: the level prefix for main levels, else the mode word.
std::string MissionType(const AnalyticEvent& e) {
    switch (e.play) {
    case Play::Level: return engine::json::GetString(e.params, "levelMainType", "main");
    case Play::Challenge: return "challenge";
    case Play::DailyChallenge: return "daily_challenge";
    case Play::Story: return engine::json::GetInt(e.params, "storyMode") == 20 ? "story_graph" : "story";
    default: return {};
    }
}

Product ProductOf(const AnalyticEvent& e, const char* key) {
    auto it = e.params.find(key);
    return it == e.params.end() ? Product{} : GameItemExtension::ToAnalyticsProduct(GameItem(*it));
}

bool HasCost(const AnalyticEvent& e) {
    auto it = e.params.find("itemCost");
    return it != e.params.end() && !GameItem(*it).IsEmpty();
}

Json MissionData(const std::string& type, const std::string& name, const std::string& id, std::optional<int> attempt) {
    Json m{{"is_tutorial", false}};
    if (!type.empty()) m["mission_type"] = type;
    if (!name.empty()) m["mission_name"] = name;
    if (!id.empty()) m["mission_id"] = id;
    if (attempt) m["mission_attempt"] = *attempt;
    return Json{{"mission_data", m}};
}

// Rewarded videos by event: the placement word, and the purchase name when the same event is paid for.
struct VideoEvent {
    const char* event;
    const char* placement;
    const char* purchase;  // nullptr: always a video
    const char* rewardKey;  // nullptr: an empty reward
};
constexpr VideoEvent kVideoEvents[] = {
    {"UseRevive", "revive", "revive", nullptr},
    {"UseReviveChallenge", "revive", "revive_challenge", nullptr},
    {"UseDailyChallengeRevive", "revive", "revive_daily_challenge", nullptr},
    {"UseStoryRevive", "revive", "revive_story", nullptr},
    {"UseDoubleLevelReward", "currency_multiplier", nullptr, "itemReward"},
    {"UseDoubleChallengeReward", "currency_multiplier", nullptr, "itemReward"},
    {"UseDoubleDailyChallengeReward", "currency_multiplier", nullptr, "itemReward"},
    {"UseDoubleStoryReward", "currency_multiplier", nullptr, "itemReward"},
    {"UseExtendChallengeTime", "power_up", nullptr, nullptr},
};

}  // namespace

void PublisherAnalyticClient::Initialize() {
    auto& sdk = sdk::analytics::PublisherAnalyticsSdk::Current();
    sdk.SetEventWhitelistPriority(5);
    sdk.GameStart();
}

void PublisherAnalyticClient::Send(const AnalyticEvent& e) {
    using Sdk = sdk::analytics::PublisherAnalyticsSdk;
    auto& sdk = Sdk::Current();
    const auto& p = e.params;
    auto text = [&](const char* key) { return engine::json::GetString(p, key); };
    if (e.name == "CohortStart") return sdk.ABCohort(text("experimentName"), text("experimentCohort"));
    if (e.name == "SetHardCurrency") return sdk.SetHardCurrency(engine::json::GetInt(p, "value"));
    if (e.name == "SetSoftCurrency") return sdk.SetSoftCurrency(engine::json::GetInt(p, "value"));
    if (e.name == "EnterShop") return sdk.ShopEntered(text("location"));
    if (e.name == "IAPPurchase")
        return sdk.EconomyEvent(text("purchaseName"), {}, ProductOf(e, "itemReward"), text("purchaseLocation"), {}, {}, {},
                                Sdk::kReceiptNotValidated);
    if (e.play == Play::None) return;  // the publisher hears only the events its operations name

    const int n = engine::json::GetInt(p, "levelNum");
    const std::string type = MissionType(e);
    const std::string c1 = Collection1(type, n);
    const std::string id = std::to_string(n);
    const std::optional<int> score = ScoreOf(e);
    Json stats = additionalData ? additionalData() : Json::object();
    for (const auto& v : kVideoEvents) {
        if (e.name != v.event) continue;
        if (v.purchase && HasCost(e)) return sdk.EconomyEvent(v.purchase, ProductOf(e, "itemCost"), {}, c1, {}, {}, {}, Sdk::kReceiptNotValidated);
        Reward reward{v.rewardKey ? ProductOf(e, v.rewardKey) : Product{}, v.placement};
        return sdk.RewardedVideoCollect(v.placement, reward, n, MissionData(type, c1, id, {}));
    }

    if (e.play == Play::Level) {
        const int sub = engine::json::GetInt(p, "sublevelNum");
        if (e.name == "LevelStart") return sdk.LevelStart(n, ++attempts_[n], {}, c1, Collection2(type, n, 0), type, c1);
        const int attempt = attempts_.try_emplace(n, 1).first->second;
        switch (e.stage) {
        case Stage::Step: return sdk.LevelStep(n, score.value_or(0), c1, Collection2(type, n, sub), type, c1, attempt, stats);
        case Stage::Complete:
            sdk.LevelComplete(n, attempt, score, Reward{ProductOf(e, "itemReward"), c1}, c1, {}, type, c1, stats);
            attempts_.erase(n);
            return;
        case Stage::Fail:
            stats["fail_reason"] = text("failReason");
            return sdk.LevelFail(n, attempt, score, c1, Collection2(type, n, sub), type, c1, {}, stats);
        default:
            if (e.name == "LevelAbandoned") sdk.LevelAbandoned(n, attempt, {}, c1, {}, c1, type, stats);
            return;
        }
    }

    // Challenges, daily challenges and stories are missions.
    // A challenge's start goes without its attempt.
    std::optional<int> attempt;
    if (p.contains("attemptNum") && !(e.play == Play::Challenge && e.stage == Stage::Start))
        attempt = engine::json::GetInt(p, "attemptNum");
    switch (e.stage) {
    case Stage::Start: return sdk.MissionStarted(false, type, c1, id, attempt);
    case Stage::Step: return sdk.MissionStep(false, type, c1, id, score.value_or(0), attempt, stats);
    case Stage::Complete:
        if (p.contains("isExtend")) stats["is_extend"] = p.at("isExtend");
        return sdk.MissionCompleted(false, type, c1, id, score.value_or(0), attempt, stats, Reward{ProductOf(e, "itemReward"), c1});
    case Stage::Fail:
        if (p.contains("isExtend")) stats["is_extend"] = p.at("isExtend");
        if (!text("failReason").empty()) stats["fail_reason"] = text("failReason");
        if (engine::json::GetBool(p, "isQuit")) return sdk.MissionAbandoned(false, type, c1, id, score.value_or(0), attempt, stats);
        return sdk.MissionFailed(false, type, c1, id, score.value_or(0), attempt, stats);
    default: return;
    }
}

void MobileAnalyticClient::Initialize() {
    sdk::analytics::MobileAnalyticsSdk::Current().LogEvent("app_start", Json::object());
}

void MobileAnalyticClient::Send(const AnalyticEvent& e) {
    Json params = Json::object();
    for (const auto& [key, value] : e.params.items()) {
        if (value.is_null()) continue;
        if (value.is_boolean()) params[SnakeCase(key)] = value.get<bool>() ? 1 : 0;
        // The SDK takes texts and numbers only: an item bag goes as its JSON text.
        else if (value.is_structured()) params[SnakeCase(key)] = engine::json::Dump(value);
        else params[SnakeCase(key)] = value;
    }
    sdk::analytics::MobileAnalyticsSdk::Current().LogEvent(SnakeCase(e.name), params);
}

}  // namespace kinloom
