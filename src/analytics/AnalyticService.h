#pragma once
#include <utility>

#include "analytics/AnalyticManager.h"
#include "engine/Component.h"

namespace kinloom {

// The newer generation's analytics front end, a component of the boot scene: each event goes to every
// client it holds, in the order they were added.
class AnalyticService : public engine::Component {
public:
    // The client must outlive this front end.
    void AddClient(BaseAnalyticClient* client) { clients_.AddClient(client); }
    const std::vector<BaseAnalyticClient*>& Clients() const { return clients_.Clients(); }

    template <class F>
    void Send(F&& event) {
        clients_.Send(std::forward<F>(event));
    }
    // The current coin and hammer balances.
    void SetHardCurrency(int value) {
        clients_.Send([&](BaseAnalyticClient& c) { c.SetHardCurrency(value); });
    }
    void SetSoftCurrency(int value) {
        clients_.Send([&](BaseAnalyticClient& c) { c.SetSoftCurrency(value); });
    }

private:
    AnalyticManager clients_;
};

}  // namespace kinloom
