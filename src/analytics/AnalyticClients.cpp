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

// The event's own word: its name in snake case, except where the vocabulary names it otherwise.
std::string EventWord(const AnalyticEvent& e) {
    if (e.name == "ClaimShopHardCurrency") return BaseAnalyticClient::EventClaimShopHardCurrency;
    return SnakeCase(e.name);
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
    std::string id = EventWord(e);
    if (!play.empty()) id += ":" + play;
    if (e.stage == Stage::Step) {
        id += ":" + Padded("sublevel_", engine::json::GetInt(e.params, "sublevelNum"), 2);
        sdk.AddDesignEvent(id, static_cast<float>(ScoreOf(e).value_or(0)));
        return;
    }
    sdk.AddDesignEvent(id);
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
    sdk::analytics::MobileAnalyticsSdk::Current().LogEvent(EventWord(e), params);
}

}  // namespace kinloom
