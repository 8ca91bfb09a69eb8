#include "features/town/TownSectionHandler.h"

#include "app/signals/TownInitializedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

std::unique_ptr<TownSectionHandler> TownSectionHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<TownSectionHandler>(scope.Resolve<engine::MessageBus>());
}

void TownSectionHandler::Initialize() {
    engine::Log::Info("Town", "No town to load; the town section reports ready");
    onTownInit->Publish(TownInitializedSignal{});
}

}  // namespace kinloom
