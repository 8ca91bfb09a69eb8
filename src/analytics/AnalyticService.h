#pragma once
#include <memory>
#include <vector>

#include "analytics/AnalyticFrontEnd.h"
#include "engine/Component.h"

namespace engine::di {
class Resolver;
}

namespace kinloom {

class AttributionService;

// The newer generation's analytics front end, a component of the boot scene: its scene data holds one
// client of each kind, which receive every event from the start; the start-up starts each kind when its
// SDK may run.
class AnalyticService : public engine::Component, public AnalyticFrontEnd {
public:
    AnalyticService();
    ~AnalyticService() override;

    void Inject(engine::di::Resolver& resolver);
    // Starts every client of the list, in list order.
    void InitializeAll();
    // Starts the first client of that kind, skipping empty entries (the attribution client after it is
    // handed the attribution service); a value outside the kinds, or a kind without a client, does nothing.
    void Initialize(AnalyticType type);

    // A client of the caller's (a test's recorder) after the scene data's; it must outlive this front end.
    void AddClient(BaseAnalyticClient* client) { _clients.push_back(client); }

private:
    std::vector<std::unique_ptr<BaseAnalyticClient>> clients_;
    AttributionService* adjustService = nullptr;
};

}  // namespace kinloom
