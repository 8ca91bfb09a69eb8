#pragma once
#include <memory>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "engine/Component.h"

namespace engine::di {
class Resolver;
}

namespace kinloom {

class AttributionService;

// The newer generation's analytics front end, a component of the boot scene: one client of each kind, each
// started by the start-up when its SDK may run, and every game event sent to all of them.
class AnalyticService : public engine::Component {
public:
    AnalyticService();
    ~AnalyticService() override;

    void Inject(engine::di::Resolver& resolver);
    // Starts the first client of that kind (the attribution client with the attribution service); other
    // values do nothing.
    void Initialize(AnalyticType type);

    // A client of the caller's (a test's recorder); it must outlive this front end.
    void AddClient(BaseAnalyticClient* client) { manager_.AddClient(client); }

    template <class F>
    void Send(F&& event) {
        manager_.Send(std::forward<F>(event));
    }
    // The current coin and hammer balances.
    void SetHardCurrency(int value) {
        manager_.Send([&](BaseAnalyticClient& c) { c.SetHardCurrency(value); });
    }
    void SetSoftCurrency(int value) {
        manager_.Send([&](BaseAnalyticClient& c) { c.SetSoftCurrency(value); });
    }
    void StoryUnlock(StoryMode storyMode, int levelNum, bool isOffer) {
        manager_.Send([&](BaseAnalyticClient& c) { c.StoryUnlock(storyMode, levelNum, isOffer); });
    }
    void DailyChallengeComplete(int levelNum, int attemptNum, const GameItem& itemReward, std::optional<int> score) {
        manager_.Send([&](BaseAnalyticClient& c) { c.DailyChallengeComplete(levelNum, attemptNum, itemReward, score); });
    }
    void DailyChallengeProgress(int totalCount) {
        manager_.Send([&](BaseAnalyticClient& c) { c.DailyChallengeProgress(totalCount); });
    }

private:
    std::vector<std::unique_ptr<BaseAnalyticClient>> clients_;
    AnalyticManager manager_;
    AttributionService* adjustService = nullptr;
};

}  // namespace kinloom
