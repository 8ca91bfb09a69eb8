#include "lobby/HeaderHandler.h"

#include "app/signals/HeaderSetSignal.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

std::unique_ptr<HeaderHandler> HeaderHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<HeaderHandler>(scope.Resolve<engine::MessageBus>());
}

void HeaderHandler::Initialize() { onHeaderSet->Publish(HeaderSetSignal{}); }

}  // namespace kinloom
