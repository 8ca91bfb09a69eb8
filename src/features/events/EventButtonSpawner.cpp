/*
 * Registers the spawner with the button service on waking and withdraws it on destruction, using
 * the index the service assigned.
 */
#include "features/events/EventButtonSpawner.h"

#include "engine/SceneObject.h"
#include "features/events/EventButtonService.h"

namespace kinloom {

engine::SceneObject* EventButtonSpawner::SpawnPoint() const {
    engine::SceneObject* point = spawnPoint.Get();
    return point ? point : &GetSceneObject();
}

void EventButtonSpawner::Awake() {
    // Before start-up this is the registry's not-registered error.
    QelEventSystem::Get<EventButtonService>().AddSpawner(*this);
}

void EventButtonSpawner::OnDestroy() {
    // An index of -1 means it was never registered, and at shutdown the service may already be
    // gone.
    if (auto* service = EventButtonService::Get(); service && index >= 0) service->RemoveSpawner(index);
}

}  // namespace kinloom
