#pragma once
#include <vector>

#include "analytics/BaseAnalyticClient.h"

namespace kinloom {

// The old generation's analytics front end: every game event goes to each client of its list, in the order
// the clients were added.
class AnalyticManager {
public:
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    // The client must outlive this front end (the game manager owns both).
    void AddClient(BaseAnalyticClient* client);
    const std::vector<BaseAnalyticClient*>& Clients() const { return _clients; }

    // One event to every client: Send([&](BaseAnalyticClient& c) { c.EnterShop(location); }).
    template <class F>
    void Send(F&& event) {
        for (BaseAnalyticClient* c : _clients) event(*c);
    }

private:
    std::vector<BaseAnalyticClient*> _clients;
    bool _isInitialized = false;
};

}  // namespace kinloom
