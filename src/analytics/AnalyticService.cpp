/*
 * Builds and owns one client of each kind and starts them together or by kind. The owning pointers
 * sit in clients_, while the inherited _clients list holds plain pointers to the same objects and
 * sets the order of delivery. Inject has to come before Initialize for the attribution client to
 * be handed its service.
 */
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
    std::vector<BaseAnalyticClient*> scene;
    for (auto& client : clients_) scene.push_back(client.get());
    SetSceneClients(std::move(scene));
}

AnalyticService::~AnalyticService() = default;

void AnalyticService::Inject(engine::di::Resolver& resolver) { adjustService = resolver.TryResolve<AttributionService>(); }

void AnalyticService::InitializeAll() { InitializeEach(); }

void AnalyticService::Initialize(AnalyticType type) {
    for (size_t i = 0; i < _clients.size(); ++i) {
        BaseAnalyticClient* client = _clients[i];
        if (!client || client->Type() != type) continue;
        // While adjustService is null the client is still started, with whatever starter it
        // already has.
        if (auto* attribution = dynamic_cast<AttributionAnalyticClient*>(client); attribution && adjustService)
            attribution->SetAnalyticService(*adjustService);
        InitializeClient(*client);
        return;
    }
}

}  // namespace kinloom
