/*
 * Turns game events into attribution events. The constructor loads the tokens and clears the
 * unusable ones, so an empty token later means that nothing is sent. Send picks tokens by event
 * name and count; Milestone and Single pass them on to SendOrQueueEvent, which sends at once or
 * queues until the starter is initialised. Initialize either drains the queue or registers a
 * callback that does, so it has to be called for queued events to go out. Ad revenue skips the
 * queue.
 */
#include "analytics/AttributionAnalyticClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "analytics/AnalyticMilestones.h"
#include "engine/Log.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {
namespace json = engine::json;
using sdk::attribution::Event;

namespace {

constexpr const char* kTag = "Attribution Analytic";
// The revenue source the attribution service knows the mediation layer's records by.
constexpr const char* kRevenueSource = "mediation_sdk";

// Six lower-case letters and digits.
bool IsToken(const std::string& s) {
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// An empty setting is returned without a log entry; a malformed one is logged and becomes empty
// too, so callers test only for empty.
std::string SingleToken(const engine::Json& section, const char* key) {
    std::string token = json::GetString(section, key);
    if (token.empty() || IsToken(token)) return token;
    engine::Log::Error(kTag, std::string(key) + ": \"" + token + "\" is not a token; not sent");
    return {};
}

// The list of count n's token at n - 1. Only the milestone counts keep a token: an entry that is not a
// token, or that sits at a count which is no milestone, is logged and cleared.
std::vector<std::string> Tokens(const engine::Json& section, const char* key, const milestones::Milestones& counts) {
    std::vector<std::string> out;
    for (const auto& v : json::GetArray(section, key)) out.push_back(json::AsString(v, {}, key));
    // A wrong length is only logged: the entries keep their positions, and counts past the end
    // find no token in GetValue.
    if (static_cast<int>(out.size()) != counts.listLength)
        engine::Log::Error(kTag, std::string(key) + " holds " + std::to_string(out.size()) + " tokens, not " +
                                     std::to_string(counts.listLength));
    for (size_t i = 0; i < out.size(); ++i) {
        const int count = static_cast<int>(i) + 1;
        const bool milestone = counts.Has(count);
        // For race joins, index 4 is count 5, a milestone, so a well-formed token stays; index 3
        // is count 4, so any text there is cleared, even a well-formed token.
        if (out[i].empty() || (milestone && IsToken(out[i]))) continue;
        engine::Log::Error(kTag, std::string(key) + " count " + std::to_string(count) + ": \"" + out[i] + "\" " +
                                     (milestone ? "is not a token" : "is no milestone") + "; not sent");
        // Cleared rather than erased, since erasing would shift the later tokens to other counts.
        out[i].clear();
    }
    return out;
}

}  // namespace

AttributionAnalyticClient::AttributionAnalyticClient()
    : AttributionAnalyticClient(sdk::PlatformSettings::Current().Section("attribution")) {}

AttributionAnalyticClient::AttributionAnalyticClient(const engine::Json& s) {
    _levelCompleteTokenAndroid = SingleToken(s, "LevelCompleteToken");
    _levelCompleteCountAndroidTokens = Tokens(s, "LevelCompleteCountTokens", milestones::kLevels);
    _watchIntTokenAndroid = SingleToken(s, "WatchIntToken");
    _watchIntCountAndroidTokens = Tokens(s, "WatchIntCountTokens", milestones::kInterstitials);
    _watchRVCountAndroidTokens = Tokens(s, "WatchRVCountTokens", milestones::kRewarded);
    _challengeCompleteAndroidTokens = Tokens(s, "ChallengeCompleteTokens", milestones::kChallenges);
    _completeTownAndroidToken = SingleToken(s, "CompleteTownToken");
    _joinRaceCountAndroidTokens = Tokens(s, "JoinRaceCountTokens", milestones::kRaceJoins);
    _completeDailyChallengeCountAndroidTokens = Tokens(s, "CompleteDailyChallengeCountTokens", milestones::kDailyWins);
    _unlockStoryCountAndroidTokens = Tokens(s, "UnlockStoryCountTokens", milestones::kUnlockedStories);
}

// An index outside the list gives an empty string, so callers need no range check.
std::string AttributionAnalyticClient::GetValue(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

// Looked up through the weak handles on each use, so the answer can change between calls; null
// when neither handle yields a starter.
AttributionStarter* AttributionAnalyticClient::Starter() const {
    if (auto* m = _attributionManager.Get()) return m;
    return attributionService.Get();
}

void AttributionAnalyticClient::Initialize() {
    AttributionStarter* starter = Starter();
    // With no starter nothing is registered, so Initialize has to be called again once one is set.
    if (!starter) return;
    // A ready starter gets the queue now, since events may have been queued before it was set or
    // initialised.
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
        // Taken out before sending, so an event whose send throws is not sent a second time from
        // the queue.
        _queuedEvents.pop_front();
        SendEvent(e);
    }
}

void AttributionAnalyticClient::SendEvent(const Event& event) {
    sdk::attribution::Attribution::Current().TrackEvent(event);
    if (_isDebug) engine::Log::Info("Attribution Analytic: Event " + json::Dump(event.ToJson()["args"]));
}

void AttributionAnalyticClient::Milestone(const std::vector<std::string>& list, int count) {
    // Counts of zero or less fall outside the list.
    Single(GetValue(list, count - 1));
}

// An empty token ends here, whether it was left empty in the settings, cleared on loading or
// outside the list.
void AttributionAnalyticClient::Single(const std::string& token) {
    if (!token.empty()) SendOrQueueEvent(Event(token));
}

// An event name with no branch below sends nothing.
void AttributionAnalyticClient::Send(const AnalyticEvent& e) {
    const engine::Json& p = e.params;
    if (e.name == "LevelComplete") {
        // Up to two events result: with all tokens set, level 10 sends the general one and then
        // the token at index 9, while level 11 sends only the general one.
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
        // Entries of other modes are passed over; only a count under StoryMode::None picks a
        // token.
        for (const auto& pair : json::GetArray(p, "modeUnlockCountList"))
            if (json::GetInt(pair, "storyMode") == static_cast<int>(StoryMode::None))
                Milestone(_unlockStoryCountAndroidTokens, json::GetInt(pair, "count"));
    } else if (e.name == "CompleteTown") {
        if (json::GetBool(p, "isAllTownCompleted")) Single(_completeTownAndroidToken);
    } else if (e.name == "JoinRace") {
        Milestone(_joinRaceCountAndroidTokens, json::GetInt(p, "joinCount"));
    } else if (e.name == "InterstitialShow") {
        // The general token goes out for each display, the second one only at counts 5, 10 and so
        // on up to 30.
        Single(_watchIntTokenAndroid);
        Milestone(_watchIntCountAndroidTokens, json::GetInt(p, "showCount"));
    } else if (e.name == "RVShow") {
        Milestone(_watchRVCountAndroidTokens, json::GetInt(p, "showCount"));
    } else if (e.name == "TrackAdRevenue") {
        const engine::Json& info = json::GetObject(p, "adInfo");
        sdk::attribution::AdRevenue r(kRevenueSource);
        r.SetRevenue(json::GetDouble(info, "revenue"), "USD");
        r.adUnit = json::GetString(info, "adUnitIdentifier");
        r.placement = json::GetString(info, "placement");
        r.network = json::GetString(info, "networkName");
        sdk::attribution::Attribution::Current().TrackAdRevenue(r);
        if (_isDebug) engine::Log::Info("Attribution Analytic: Track Revenue " + json::Dump(info));
    }
}

}  // namespace kinloom
