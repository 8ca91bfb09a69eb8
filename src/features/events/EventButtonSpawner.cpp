#include "features/events/EventButtonSpawner.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/events/EventButtonService.h"

namespace kinloom {

engine::SceneObject* EventButtonSpawner::SpawnPoint() const {
    engine::SceneObject* point = spawnPoint.Get();
    return point ? point : &GetSceneObject();
}

void EventButtonSpawner::Awake() {
    if (auto* service = EventButtonService::Get()) service->AddSpawner(*this);
    else engine::Log::Error("Events", "QEL EVENT SYSTEM: Service of type EventButtonService not registered.");
}

void EventButtonSpawner::OnDestroy() {
    if (auto* service = EventButtonService::Get(); service && index >= 0) service->RemoveSpawner(index);
}

}  // namespace kinloom
