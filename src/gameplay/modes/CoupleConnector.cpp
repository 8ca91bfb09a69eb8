/*
 * Polls the pointer on each update and moves between two states, waiting for a press and following
 * a drag. The drag flag and the two persons carry the state from one update to the next, and the
 * callbacks report each change to whoever draws the line and decides on the match.
 */
#include "gameplay/modes/CoupleConnector.h"

#include <array>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "level/board/Person.h"

namespace kinloom {

namespace {
constexpr const char* kPersonTag = "Person";
}

void CoupleConnector::SetConnectEnabled(bool value) {
    SetEnabled(value);
    // Enabling again therefore starts from Wait, which sets both persons anew. If the pointer is
    // still held then, a new drag begins at once.
    if (!value) _isDragging = false;
}

engine::Vec3 CoupleConnector::PointerWorld() const {
    engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
    const engine::Vec2 screen = engine::Input::Current().PointerPosition();
    // Without a camera the screen coordinates serve as world coordinates.
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
}

void CoupleConnector::Update() {
    const engine::Vec3 world = PointerWorld();
    if (_isDragging) Drag(world);
    else Wait(world);
}

// A press on empty board starts a drag too, with no first person; Drag then takes the first one
// the pointer reaches.
void CoupleConnector::Wait(engine::Vec3 world) {
    if (!engine::Input::Current().PointerHeld()) return;
    _person1 = ProcessHitFromCamera(world);
    if (Person* p1 = _person1.Get()) P1ConnectedCallback.Invoke(*p1);
    _person2.Reset();
    _isDragging = true;
}

void CoupleConnector::Drag(engine::Vec3 world) {
    // Checked before any hit test, so the release reports the persons found by the previous
    // update.
    if (!engine::Input::Current().PointerHeld()) {
        _isDragging = false;
        ConnectEndCallback.Invoke(_person1.Get(), _person2.Get());
        return;
    }
    Person* p1 = _person1.Get();
    if (!p1) {
        _person1 = ProcessHitFromCamera(world);
        if (Person* found = _person1.Get()) P1ConnectedCallback.Invoke(*found);
        return;
    }
    auto [end, hit] = ProcessHitFromPerson(*p1, world);
    // Sliding straight from one person to another reports only the new connection. The
    // disconnection is reported when the line no longer hits anyone.
    if (hit && hit != _person2.Get()) {
        _person2 = hit;
        P2ConnectedCallback.Invoke(*p1, *hit);
    } else if (!hit) {
        if (Person* p2 = _person2.Get()) P2DisconnectedCallback.Invoke(*p1, *p2);
        _person2.Reset();
    }
    ConnectDragCallback.Invoke(end);
}

Person* CoupleConnector::ProcessHitFromCamera(engine::Vec3 worldPos) const {
    // There is room for a single hit, so when that one is not tagged as a person the answer is
    // null, whatever else overlaps the point.
    std::array<engine::RaycastHit2D, 1> hits;
    const int count = engine::Physics2D::Current().OverlapPoint({worldPos.x, worldPos.y}, hits);
    if (count == 0) return nullptr;
    engine::SceneObject* object = hits[0].GetSceneObject();
    if (!object || object->GetTag() != kPersonTag) return nullptr;
    return Person::GetFromRaycast(hits[0]);
}

std::pair<engine::Vec3, Person*> CoupleConnector::ProcessHitFromPerson(Person& person, engine::Vec3 worldPos) const {
    Person* under = ProcessHitFromCamera(worldPos);
    const engine::Vec3 start = person.GetTransform().GetPosition();
    // Over a person the line aims at the centre of the card, not at the pointer.
    const engine::Vec3 target = under ? under->GetTransform().GetPosition() : engine::Vec3{worldPos.x, worldPos.y, start.z};
    const engine::Vec3 direction = target - start;
    const float length = direction.Length();
    // With the pointer on the start itself there is no direction, and a zero vector avoids
    // dividing by almost nothing.
    const engine::Vec3 unit = length > 0.00001f ? direction / length : engine::Vec3{};

    Person* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::Current().RaycastAll({start.x, start.y}, {unit.x, unit.y}, length)) {
        if (!hit.collider) continue;
        Person* other = Person::GetFromRaycast(hit);
        // The ray starts at this person's own position, so its collider can be among the hits.
        if (!other || other == &person) continue;
        const float distance = engine::Vec3::Distance(person.GetTransform().GetPosition(), other->GetTransform().GetPosition());
        // The nearest centre wins, not the person under the pointer: with others at 2.4 and 5
        // along the line, the one at 2.4 is taken even while the pointer is on the farther one.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = other;
        }
    }
    if (best) return {best->GetTransform().GetPosition(), best};
    return {target, nullptr};
}

}  // namespace kinloom
