#pragma once
#include <memory>
#include <string>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace kinloom {

class GameItem;

// The base of a slot's switchable looks: it shows nothing, animates nothing and pays nothing. Live events add
// their own looks, which a slot switches to by model name.
class PersonSlotBaseModel : public engine::Component {
public:
    const std::string& ModelName() const { return _modelName; }

    virtual engine::Vec2 OuterSize() const { return {}; }
    // Once a frame while a dragged card hovers over the slot.
    virtual void HandleSelectedUpdate() {}
    virtual void SetPuttableView(bool isPuttable) {}
    virtual engine::tween::Tween AnimateStateActiveEnabled(float duration) { return Empty(); }
    virtual engine::tween::Tween AnimateStateActiveDisabled(float duration) { return Empty(); }
    virtual engine::tween::Tween AnimateStateInactive(float duration) { return Empty(); }
    virtual engine::tween::Tween AnimateSelected(bool value) { return Empty(); }
    virtual void SetSolveIconEnabled(bool value) {}
    virtual engine::Bounds GetBounds() const { return {}; }
    virtual engine::tween::Tween AnimateSlotCorrect() { return Empty(); }
    virtual engine::tween::Tween AnimateSlotWrong() { return Empty(); }
    virtual engine::tween::Tween AnimateSlotWrongReturn() { return Empty(); }
    virtual engine::tween::Tween AnimateSolveIconEntrance() { return Empty(); }
    // What a right placement on this look pays.
    virtual std::shared_ptr<GameItem> GetReward();

    std::string _modelName;

protected:
    engine::tween::Tween Empty() { return engine::tween::MakeSequence(*this); }
};

}  // namespace kinloom
