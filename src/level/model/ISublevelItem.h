#pragma once
#include <vector>

#include "engine/Bounds.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "level/model/SublevelItemState.h"

namespace kinloom {

class Sublevel;

// A visible element of the family tree that belongs to one sublevel: cards, slots and lines. The level assigns
// the sublevels and drives the states; items only hold the references.
class ISublevelItem {
public:
    virtual ~ISublevelItem() = default;

    // The state last requested through AnimateToSublevelItemState.
    virtual SublevelItemState GetSublevelItemState() const = 0;
    virtual engine::Ref<Sublevel> ActiveSublevel() const = 0;
    virtual const std::vector<engine::Ref<Sublevel>>& ActiveEnabledSublevels() const = 0;
    // World box of the visual, for camera framing.
    virtual engine::Bounds GetBounds() const = 0;
    // Stores the state at once and returns a running tween that brings the visual there over `duration`.
    virtual engine::tween::Tween AnimateToSublevelItemState(SublevelItemState state, float duration) = 0;

    virtual void SetActiveSublevel(engine::Ref<Sublevel> sublevel) = 0;
    virtual void SetActiveEnabledSublevel(std::vector<engine::Ref<Sublevel>> sublevels) = 0;
};

}  // namespace kinloom
