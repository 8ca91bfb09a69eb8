#pragma once
#include <functional>
#include <vector>

#include "level/model/ISublevelItem.h"

namespace engine {
class Component;
}

namespace kinloom {

// The state and sublevel fields every tree item keeps, with their accessors; items add their visuals.
class SublevelItemBase : public ISublevelItem {
public:
    SublevelItemState GetSublevelItemState() const override { return _sublevelItemState; }
    engine::Ref<Sublevel> ActiveSublevel() const override { return _activeSublevel; }
    const std::vector<engine::Ref<Sublevel>>& ActiveEnabledSublevels() const override { return _activeEnabledSublevels; }
    void SetActiveSublevel(engine::Ref<Sublevel> sublevel) override { _activeSublevel = std::move(sublevel); }
    void SetActiveEnabledSublevel(std::vector<engine::Ref<Sublevel>> sublevels) override {
        _activeEnabledSublevels = std::move(sublevels);
    }

    SublevelItemState _sublevelItemState = SublevelItemState::ActiveEnabled;
    engine::Ref<Sublevel> _activeSublevel;
    std::vector<engine::Ref<Sublevel>> _activeEnabledSublevels;

protected:
    // Stores the state and builds the item's sequence: its object is switched on before the visuals fade
    // towards a shown state, and switched off after they fade out. `fade` adds the visuals' part for the state.
    engine::tween::Tween AnimateState(engine::Component& item, SublevelItemState state,
                                      const std::function<void(engine::tween::Sequence&, SublevelItemState)>& fade);
};

}  // namespace kinloom
