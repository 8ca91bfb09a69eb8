#include "analytics/AnalyticService.h"

#include "analytics/AnalyticClients.h"
#include "analytics/AttributionAnalyticClient.h"
#include "engine/di/LifetimeScope.h"
#include "platform/AttributionService.h"

namespace kinloom {

AnalyticService::AnalyticService() {
    clients_.push_back(std::make_unique<GameAnalyticClient>());
    clients_.push_back(std::make_unique<AttributionAnalyticClient>());
    clients_.push_back(std::make_unique<PublisherAnalyticClient>());
    clients_.push_back(std::make_unique<MobileAnalyticClient>());
    for (auto& client : clients_) manager_.AddClient(client.get());
}

AnalyticService::~AnalyticService() = default;

void AnalyticService::Inject(engine::di::Resolver& resolver) { adjustService = resolver.TryResolve<AttributionService>(); }

void AnalyticService::Initialize(AnalyticType type) {
    for (auto& client : clients_) {
        if (client->Type() != type) continue;
        if (auto* attribution = dynamic_cast<AttributionAnalyticClient*>(client.get()); attribution && adjustService)
            attribution->SetAnalyticService(*adjustService);
        client->Initialize();
        return;
    }
}

}  // namespace kinloom
