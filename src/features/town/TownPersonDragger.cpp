/*
 * Turns pointer input into a press, drag and drop gesture on person cards and reports each stage
 * through callbacks. Update runs one step a frame for the current state: Idle waits for a press on
 * a card, Selected decides between dragging and scrolling, and Dragging follows the pointer and
 * tracks the slot under it. A gesture ends by release, by a sideways pull or through Abandon, and
 * each of these ends with IdleCallback.
 */
#include "features/town/TownPersonDragger.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonSlot.h"
#include "game/GameConstants.h"

namespace kinloom {

// Resets silently, without telling the callbacks. It also forgets the selected person, which the
// normal ways back to Idle leave in place until the next press.
void TownPersonDragger::Initialize() {
    _state = State::Idle;
    _selectedPerson = nullptr;
    _selectedSlot = nullptr;
}

std::vector<engine::ui::RaycastHit> TownPersonDragger::UIRaycast() const {
    return engine::ui::EventSystem::Current().RaycastAll(engine::Input::Current().PointerPosition());
}

std::optional<engine::Vec2> TownPersonDragger::GetCanvasPos(engine::Vec2 screenPos) const {
    const engine::Canvas* canvas = _canvas.Get();
    const engine::RectTransform* rect = _canvasRectTransform.Get();
    if (!canvas || !rect) return std::nullopt;
    engine::Vec2 local;
    if (!rect->ScreenPointToLocalPoint(screenPos, canvas->ScreenToWorldFunction(), local)) return std::nullopt;
    return local;
}

void TownPersonDragger::Awake() {
    // A window that loses focus lets go of the pointer; the card was not dropped anywhere, so it goes home.
    GetEngine().GetApplication().AddFocusListener(GetLifetime(), [this](bool focused) {
        if (!focused) Abandon();
    });
}

void TownPersonDragger::Update() {
    switch (_state) {
        case State::Idle: IdleStep(); break;
        case State::Selected: SelectedStep(); break;
        case State::Dragging: DragStep(); break;
    }
}

void TownPersonDragger::IdleStep() {
    const engine::Input& input = engine::Input::Current();
    if (!input.PointerDown()) return;
    const std::vector<engine::ui::RaycastHit> hits = UIRaycast();
    if (hits.empty()) return;
    // Only the topmost element counts: a card under a button or a popup is not pressed.
    TownPerson* card = TownPerson::GetFromRaycastResult(hits.front());
    if (!card || !card->GetSceneObject().CompareTag(GameConstants::TagPerson)) return;
    // The veto comes before any state changes, so a refused card leaves the dragger in Idle.
    if (SelectPersonFunc && !SelectPersonFunc(*card)) return;
    std::optional<engine::Vec2> pos = GetCanvasPos(input.PointerPosition());
    if (!pos) return;
    _selectedSlot = nullptr;
    _selectedPerson = card;
    _pressPos = *pos;
    _state = State::Selected;
}

void TownPersonDragger::SelectedStep() {
    const engine::Input& input = engine::Input::Current();
    if (!input.PointerHeld() || !_selectedPerson) {
        EnterIdle();
        return;
    }
    std::optional<engine::Vec2> pos = GetCanvasPos(input.PointerPosition());
    if (!pos) return;
    // Measured from the press and not from the last frame, so slow movement adds up.
    const engine::Vec2 delta = *pos - _pressPos;
    // Upward is tested first and wins when both limits are passed. With the default distances, a
    // move of (35, 22) starts a drag, (-30, 10) gives up, and (10, 10) stays Selected and waits
    // for more.
    if (delta.y >= _confirmDistance) {
        _state = State::Dragging;
        StartDragCallback.Invoke(*_selectedPerson.Get(), *pos);
    } else if (std::fabs(delta.x) >= _abortDistance) {
        EnterIdle();  // the bar's own scrolling takes the gesture
    }
}

// Updates the hovered slot before looking at the pointer button, so a release is judged by the
// slot under the pointer in that same frame.
void TownPersonDragger::DragStep() {
    TownPerson* card = _selectedPerson.Get();
    if (!card) {
        Abandon();
        return;
    }
    TownPersonSlot* found = nullptr;
    const std::vector<engine::ui::RaycastHit> hits = UIRaycast();
    if (!hits.empty()) {
        const engine::SceneObject* top = hits.front().object.Get();
        if (top && top->CompareTag(GameConstants::TagPersonSlot))
            found = TownPersonSlot::GetFromRaycastResult(hits.front());
    }
    TownPersonSlot* remembered = _selectedSlot.Get();
    if (found && found != remembered) {
        // Exit is reported before enter, so moving straight from one slot to another never leaves
        // two of them entered.
        if (remembered) ExitSlotCallback.Invoke(*remembered);
        _selectedSlot = found;
        EnterSlotCallback.Invoke(*found);
    } else if (!found && remembered) {
        _selectedSlot = nullptr;
        ExitSlotCallback.Invoke(*remembered);
    }

    const engine::Input& input = engine::Input::Current();
    if (input.PointerHeld()) {
        if (std::optional<engine::Vec2> pos = GetCanvasPos(input.PointerPosition())) DragCallback.Invoke(*pos);
        return;
    }
    engine::Ref<TownPerson> dropped = card;
    engine::Ref<TownPersonSlot> target = found;
    // The state is back to Idle before the callbacks run, so a listener that asks sees the gesture
    // as finished. The slot dropped on gets no exit call; EndDragCallback names it instead.
    _state = State::Idle;
    _selectedSlot = nullptr;
    if (TownPerson* person = dropped.Get()) EndDragCallback.Invoke(*person, target.Get());
    IdleCallback.Invoke();
}

void TownPersonDragger::Abandon() {
    if (_state == State::Idle) return;
    const bool dragging = _state == State::Dragging;
    // Held as refs because a callback may destroy the card or the slot; each is looked up again
    // just before it is passed on.
    engine::Ref<TownPerson> card = _selectedPerson;
    engine::Ref<TownPersonSlot> slot = _selectedSlot;
    _state = State::Idle;
    _selectedSlot = nullptr;
    // A press that never became a drag has started nothing for the controllers, so only
    // IdleCallback follows. If the card itself is gone, the slot is still exited but no end of
    // drag is reported.
    if (dragging) {
        if (TownPersonSlot* s = slot.Get()) ExitSlotCallback.Invoke(*s);
        if (TownPerson* person = card.Get()) EndDragCallback.Invoke(*person, nullptr);
    }
    IdleCallback.Invoke();
}

void TownPersonDragger::EnterIdle() {
    _state = State::Idle;
    IdleCallback.Invoke();
}

}  // namespace kinloom
