#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace kinloom {

class Person;
class PersonDrawer;
class PersonSlot;

// The player's hand on the board. A press on a tray starts a gesture; moving up by _determinePersonThreshold
// lifts the pressed card (it then follows the pointer and snaps onto the slot under it), moving sideways by
// _determineDrawerThreshold scrolls the tray instead. Releasing a lifted card over a slot reports the drop;
// anywhere else the card flies home. It never judges a drop: PutCallback's handlers do.
class PersonDragger : public engine::Component {
public:
    // The tray and the card under a press; neither when the press is on UI covering the board.
    std::pair<PersonDrawer*, Person*> ProcessHit(engine::Vec3 world) const;
    // Whether any UI element is under the screen point (the pointer id only names whose press it is).
    static bool IsPointerReallyOnUi(int pointerId, engine::Vec2 screen);
    // Flies the card home and puts it on "Foreground1" when it lands; an invalid tween when no press was
    // recorded.
    engine::tween::Tween AnimateReturnPerson(PersonDrawer& tray, Person& person);
    engine::tween::Tween AnimateReturnCurrPerson();
    // Off ends a press in progress: a lifted card flies home and a selected slot lets go.
    void SetDragEnabled(bool value);

    bool IsDragging() const { return _isDragging; }
    // No value while undecided; true for a card drag, false for a tray scroll.
    std::optional<bool> IsDragPerson() const { return _isDragPerson; }

    engine::Ref<engine::Camera> _camera;  // null: the main camera
    bool _isDragging = false;
    float _determineDrawerThreshold = 0.3f;
    float _determinePersonThreshold = 0.15f;
    float _dragDrawerThreshold = 0.05f;
    engine::Ref<PersonDrawer> _hitPersonDrawer;
    engine::Ref<Person> _hitPerson;
    engine::Ref<PersonSlot> _hitPersonSlot;
    std::optional<bool> _isDragPerson;
    engine::Vec3 _hitPivot;

    engine::Callback<> HitCallback;
    engine::Callback<Person&> StartDragPersonCallback;
    engine::Callback<PersonDrawer&, Person&, PersonSlot&> PutCallback;

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<engine::Vec3> PointerWorld() const;
    void IdleStep();
    void UndecidedStep(engine::Vec3 world);
    void ScrollStep(engine::Vec3 world);
    void DragStep(engine::Vec3 world);
    void Select(PersonSlot* slot);
    engine::tween::Tween FlyHome(PersonDrawer& tray, Person& person);
    // A lifted card flies home and a selected slot lets go.
    void EndGesture();

    // The flights home this dragger started itself: a card caught on its way stops flying.
    std::vector<std::pair<engine::Ref<Person>, engine::tween::Tween>> _homeFlights;
};

}  // namespace kinloom
