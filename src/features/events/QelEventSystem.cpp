/*
 * Waits for the live-ops registry, registers the data service before the button service built on
 * it, and raises OnInitialized last.
 */
#include "features/events/QelEventSystem.h"

#include "engine/task/Awaitables.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventDataService.h"
#include "features/events/EventValidator.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

void QelEventSystem::Initialize() {
    if (isInitialized_) return;
    // IsInitialized() is therefore already true during the wait; only OnInitialized tells that the
    // services can be found.
    isInitialized_ = true;
    WaitForLiveOps().Forget();
}

engine::Task<> QelEventSystem::WaitForLiveOps() {
    co_await engine::WaitUntil([] { return LiveOpsSystem::IfInitialized() != nullptr; });
    InitServices();
    OnInitialized.InvokeCatching();
}

void QelEventSystem::InitServices() {
    auto data = std::make_shared<EventDataService>(EventValidator());
    Add(data);
    Add(std::make_shared<EventButtonService>(*data));
}

}  // namespace kinloom
