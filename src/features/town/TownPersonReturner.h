#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace kinloom {

class TownPerson;
class TownPersonBar;
class TownPersonFactory;

// Flies persons back into the person bar: the drag ghost when a card was dropped away from a fitting slot, and
// a temporary card when a person leaves a building.
class TownPersonReturner : public engine::Component {
public:
    // Flight distances are world units; the town screen's canvas has 100 of its units to one.
    static constexpr float kCanvasUnitsPerUnit = 100;

    // The card under the finger while dragging.
    engine::Ref<TownPerson> _dragPerson;
    float _returnSpeed = 35;
    float _maxReturnDuration = 0.3f;
    std::shared_ptr<TownPersonFactory> _personFactory;
    engine::Ref<engine::Transform> _tempParent;
    engine::Ref<TownPersonBar> _personBar;
    float _scrollDuration = 0.2f;
    float _moveDuration = 0.3f;

    // Finishes a flight under way first; at the end the ghost hides and the bar card shows.
    engine::tween::Tween AnimateDragPersonReturn(TownPerson& barPerson);
    // Covers the shake while the bar scrolls to its end; the flight into the bar runs on after it.
    engine::tween::Sequence AnimateSlotPersonReturn(TownPerson& slotPerson, TownPerson& barPerson);
    // Ends a running drag return at once, with its end effects.
    void CompleteDragReturn();

    // The duration of a flight between two world points.
    float ReturnDuration(engine::Vec3 from, engine::Vec3 to) const;

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween FlySlotPersonHome(engine::Ref<TownPerson> temp, engine::Ref<TownPerson> barPerson);

    engine::tween::Tween _returnTween;
    engine::tween::Tween _slotFlight;
};

}  // namespace kinloom
