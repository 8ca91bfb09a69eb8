#include "analytics/AttributionAnalyticClient.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {
namespace json = engine::json;
using sdk::attribution::Event;

namespace {
std::vector<std::string> Tokens(const engine::Json& section, const char* key) {
    std::vector<std::string> out;
    for (const auto& v : json::GetArray(section, key)) out.push_back(json::AsString(v, {}, key));
    return out;
}
}  // namespace

AttributionAnalyticClient::AttributionAnalyticClient() {
    const engine::Json& s = sdk::PlatformSettings::Current().Section("attribution");
    _levelCompleteTokenAndroid = json::GetString(s, "LevelCompleteToken");
    _levelCompleteCountAndroidTokens = Tokens(s, "LevelCompleteCountTokens");
    _watchIntTokenAndroid = json::GetString(s, "WatchIntToken");
    _watchIntCountAndroidTokens = Tokens(s, "WatchIntCountTokens");
    _watchRVCountAndroidTokens = Tokens(s, "WatchRVCountTokens");
    _challengeCompleteAndroidTokens = Tokens(s, "ChallengeCompleteTokens");
    _completeTownAndroidToken = json::GetString(s, "CompleteTownToken");
    _joinRaceCountAndroidTokens = Tokens(s, "JoinRaceCountTokens");
    _completeDailyChallengeCountAndroidTokens = Tokens(s, "CompleteDailyChallengeCountTokens");
    _unlockStoryCountAndroidTokens = Tokens(s, "UnlockStoryCountTokens");
    revenueSource_ = json::GetString(s, "AdRevenueSource", "mediation");
}

std::string AttributionAnalyticClient::GetValue(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

AttributionStarter* AttributionAnalyticClient::Starter() const {
    if (auto* m = _attributionManager.Get()) return m;
    return attributionService.Get();
}

void AttributionAnalyticClient::Initialize() {
    AttributionStarter* starter = Starter();
    if (!starter) return;
    if (starter->IsInitialized()) SendQueuedEvents();
    else starter->InitializedCallback().Add(lifetime_, [this] { OnAttributionManagerInitialized(); });
}

void AttributionAnalyticClient::SendOrQueueEvent(Event event) {
    AttributionStarter* starter = Starter();
    if (starter && starter->IsInitialized()) SendEvent(event);
    else _queuedEvents.push_back(std::move(event));
}

void AttributionAnalyticClient::SendQueuedEvents() {
    while (!_queuedEvents.empty()) {
        Event e = std::move(_queuedEvents.front());
        _queuedEvents.pop_front();
        SendEvent(e);
    }
}

void AttributionAnalyticClient::SendEvent(const Event& event) {
    sdk::attribution::Attribution::Current().TrackEvent(event);
    if (_isDebug) engine::Log::Info("Attribution", "Event " + json::Dump(event.ToJson()["args"]));
}

void AttributionAnalyticClient::Milestone(const std::vector<std::string>& list, int count) {
    Single(GetValue(list, count - 1));
}

void AttributionAnalyticClient::Single(const std::string& token) {
    if (!token.empty()) SendOrQueueEvent(Event(token));
}

void AttributionAnalyticClient::Send(const AnalyticEvent& e) {
    const engine::Json& p = e.params;
    if (e.name == "LevelComplete") {
        const int level = json::GetInt(p, "levelNum");
        if (!_levelCompleteTokenAndroid.empty()) {
            Event ev(_levelCompleteTokenAndroid);
            ev.AddPartnerParameter("level_complete", std::to_string(level));
            SendOrQueueEvent(std::move(ev));
        }
        Milestone(_levelCompleteCountAndroidTokens, level);
    } else if (e.name == "ChallengeComplete") {
        Milestone(_challengeCompleteAndroidTokens, json::GetInt(p, "levelNum"));
    } else if (e.name == "DailyChallengeProgress") {
        Milestone(_completeDailyChallengeCountAndroidTokens, json::GetInt(p, "totalCount"));
    } else if (e.name == "StoryUnlockProgress") {
        for (const auto& pair : json::GetArray(p, "modeUnlockCountList"))
            if (json::GetInt(pair, "storyMode") == static_cast<int>(StoryMode::None))
                Milestone(_unlockStoryCountAndroidTokens, json::GetInt(pair, "count"));
    } else if (e.name == "CompleteTown") {
        if (json::GetBool(p, "isAllTownCompleted")) Single(_completeTownAndroidToken);
    } else if (e.name == "JoinRace") {
        Milestone(_joinRaceCountAndroidTokens, json::GetInt(p, "joinCount"));
    } else if (e.name == "InterstitialShow") {
        Single(_watchIntTokenAndroid);
        Milestone(_watchIntCountAndroidTokens, json::GetInt(p, "showCount"));
    } else if (e.name == "RVShow") {
        Milestone(_watchRVCountAndroidTokens, json::GetInt(p, "showCount"));
    } else if (e.name == "TrackAdRevenue") {
        const engine::Json& info = json::GetObject(p, "adInfo");
        sdk::attribution::AdRevenue r(revenueSource_);
        r.SetRevenue(json::GetDouble(info, "revenue"), "USD");
        r.adUnit = json::GetString(info, "adUnitIdentifier");
        r.placement = json::GetString(info, "placement");
        r.network = json::GetString(info, "networkName");
        sdk::attribution::Attribution::Current().TrackAdRevenue(r);
        if (_isDebug) engine::Log::Info("Attribution", "Track Revenue " + json::Dump(info));
    }
}

}  // namespace kinloom
