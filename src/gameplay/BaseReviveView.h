#pragma once
#include <string>

#include "engine/Ref.h"
#include "gameplay/ResultPanelView.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// The revive offer after a loss: lives for coins or for a video, or give up (spending energy when it is on).
class BaseReviveView : public ResultPanelView {
public:
    engine::Ref<engine::ui::Text> _coinCostText;
    engine::Ref<engine::SceneObject> _cancelEnergyButton;

    engine::Callback<> ActionButtonCallback;
    engine::Callback<> AdsButtonCallback;
    engine::Callback<> CancelButtonCallback;
    engine::Callback<> CancelEnergyButtonCallback;

    engine::tween::Sequence AnimateShow() { return AnimateShowPanel(); }
    void SetCoinCostText(const std::string& text);
    // Giving up spends energy: the energy cancel button replaces the plain one.
    void SetCancelUsesEnergy(bool useEnergy);
    bool CancelUsesEnergy() const { return _cancelUsesEnergy; }

private:
    bool _cancelUsesEnergy = false;
};

}  // namespace kinloom
