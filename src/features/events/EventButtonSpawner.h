#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/config/EventSchema.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

// Where a menu shows the buttons of the running events of the kinds it accepts. It registers with the event
// button service when made and leaves it when destroyed.
class EventButtonSpawner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> spawnPoint;
    std::vector<config::EventType> eventTypes;
    // By button key, the button made here.
    std::map<std::string, engine::Ref<engine::SceneObject>> buttons;

    engine::SceneObject* SpawnPoint() const;
    void SetIndex(int id) { index = id; }
    int Index() const { return index; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int index = -1;
};

}  // namespace kinloom
