#pragma once
#include <utility>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace kinloom {

class Person;

// Turns the player's drag on the couple board into connection events: the first person under the pointer,
// the second person the line snaps to (the nearest one on the way), the line's free end, and the release.
// It judges nothing.
class CoupleConnector : public engine::Component {
public:
    // Disabled: no updates, and a drag under way is dropped without a callback.
    void SetConnectEnabled(bool value);
    bool IsDragging() const { return _isDragging; }
    // The person whose collider is under the point, or null.
    Person* ProcessHitFromCamera(engine::Vec3 worldPos) const;
    // Where the line from `person` towards the point ends, and the person it snaps to (or null).
    std::pair<engine::Vec3, Person*> ProcessHitFromPerson(Person& person, engine::Vec3 worldPos) const;

    engine::Ref<engine::Camera> _camera;  // null: the main camera
    bool _isDragging = false;
    engine::Ref<Person> _person1;
    engine::Ref<Person> _person2;

    engine::Callback<Person&> P1ConnectedCallback;
    engine::Callback<Person&, Person&> P2ConnectedCallback;
    engine::Callback<Person&, Person&> P2DisconnectedCallback;
    engine::Callback<engine::Vec3> ConnectDragCallback;
    // Either may be null.
    engine::Callback<Person*, Person*> ConnectEndCallback;

protected:
    void Update() override;

private:
    void Wait(engine::Vec3 world);
    void Drag(engine::Vec3 world);
    engine::Vec3 PointerWorld() const;
};

}  // namespace kinloom
