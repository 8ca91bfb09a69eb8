#pragma once
#include <deque>
#include <string>
#include <vector>

#include "analytics/BaseAnalyticClient.h"
#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "sdk/attribution/Attribution.h"

namespace kinloom {

// What the attribution client needs of the attribution starter (the old scene component or the newer
// service): whether the SDK has started, and its initialised callback.
class AttributionStarter {
public:
    virtual ~AttributionStarter() = default;
    virtual bool IsInitialized() const = 0;
    virtual engine::Callback<>& InitializedCallback() = 0;
    virtual engine::Lifetime& GetLifetime() = 0;
};

// Kind 1: milestones (level, challenge, daily-challenge wins, unlocked stories, all towns, race joins,
// interstitial and rewarded displays) as attribution events, each by its token, held in order until the
// starter reports the SDK started; ad revenue records go out at once. Which counts are milestones is the
// shared table of AnalyticMilestones.h; the tokens are platform settings ("attribution"): a per-count list
// holds the token of count n at n - 1, "" where n is no milestone.
class AttributionAnalyticClient : public BaseAnalyticClient {
public:
    AttributionAnalyticClient();
    // Tokens from the given section instead of the platform settings'.
    explicit AttributionAnalyticClient(const engine::Json& tokens);
    AnalyticType Type() const override { return AnalyticType::Attribution; }
    void Initialize() override;

    // The newer generation's starter, handed over by the front end before Initialize.
    void SetAnalyticService(AttributionStarter& service) { attributionService = service; }
    // The old generation's starter (scene data); used in preference to the service.
    void SetAttributionManager(AttributionStarter& manager) { _attributionManager = manager; }
    void SetDebug(bool on) { _isDebug = on; }
    void OnAttributionManagerInitialized() { SendQueuedEvents(); }
    size_t QueuedCount() const { return _queuedEvents.size(); }

    static std::string GetValue(const std::vector<std::string>& list, int index);
    engine::Lifetime& GetLifetime() { return lifetime_; }

protected:
    void Send(const AnalyticEvent& event) override;

private:
    AttributionStarter* Starter() const;
    void Milestone(const std::vector<std::string>& list, int count);
    void Single(const std::string& token);
    void SendOrQueueEvent(sdk::attribution::Event event);
    void SendQueuedEvents();
    void SendEvent(const sdk::attribution::Event& event);

    engine::WeakHandle<AttributionStarter> _attributionManager;
    std::string _levelCompleteTokenAndroid;
    engine::WeakHandle<AttributionStarter> attributionService;
    std::vector<std::string> _levelCompleteCountAndroidTokens;
    std::string _watchIntTokenAndroid;
    std::vector<std::string> _watchIntCountAndroidTokens;
    std::vector<std::string> _watchRVCountAndroidTokens;
    std::vector<std::string> _challengeCompleteAndroidTokens;
    std::string _completeTownAndroidToken;
    std::vector<std::string> _joinRaceCountAndroidTokens;
    std::vector<std::string> _completeDailyChallengeCountAndroidTokens;
    std::vector<std::string> _unlockStoryCountAndroidTokens;
    bool _isDebug = false;
    std::deque<sdk::attribution::Event> _queuedEvents;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
