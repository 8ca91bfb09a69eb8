#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace kinloom {

class TownPerson;
class TownPersonSlot;

// The hand on the town's person bar. A press on a card selects it; pulling it up by the confirm distance starts
// a drag over the building slots, moving sideways by the abort distance first hands the gesture back to the
// bar's scrolling. It only reports: the controllers decide what a drop means.
class TownPersonDragger : public engine::Component {
public:
    enum class State { Idle = 0, Selected = 1, Dragging = 2 };

    // Pointer positions are measured in this rectangle's local units, through the canvas's camera.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _canvasRectTransform;
    float _confirmDistance = 20;
    float _abortDistance = 30;

    engine::Callback<> IdleCallback;
    // Asked before a card is selected; unset takes every card. Set by the screen's controller, which outlives
    // the dragger.
    std::function<bool(TownPerson&)> SelectPersonFunc;
    engine::Callback<TownPerson&, engine::Vec2> StartDragCallback;
    engine::Callback<engine::Vec2> DragCallback;
    engine::Callback<TownPersonSlot&> EnterSlotCallback;
    engine::Callback<TownPersonSlot&> ExitSlotCallback;
    // The slot under the pointer when the card was let go, or null.
    engine::Callback<TownPerson&, TownPersonSlot*> EndDragCallback;

    void Initialize();
    State GetState() const { return _state; }
    TownPerson* SelectedPerson() const { return _selectedPerson.Get(); }
    TownPersonSlot* HoveredSlot() const { return _selectedSlot.Get(); }

    // Every UI element under the pointer, topmost first.
    std::vector<engine::ui::RaycastHit> UIRaycast() const;
    // Canvas-local units; none without a canvas to map through.
    std::optional<engine::Vec2> GetCanvasPos(engine::Vec2 screenPos) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void IdleStep();
    void SelectedStep();
    void DragStep();
    // Focus lost or the card gone: the gesture ends without a slot.
    void Abandon();
    void EnterIdle();

    State _state = State::Idle;
    engine::Vec2 _pressPos{};
    engine::Ref<TownPerson> _selectedPerson;
    engine::Ref<TownPersonSlot> _selectedSlot;
};

}  // namespace kinloom
