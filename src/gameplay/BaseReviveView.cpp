#include "gameplay/BaseReviveView.h"

#include "engine/ui/Text.h"

namespace kinloom {

void BaseReviveView::SetCoinCostText(const std::string& text) {
    if (auto* t = _coinCostText.Get()) t->SetText(text);
}

void BaseReviveView::SetCancelUsesEnergy(bool useEnergy) {
    _cancelUsesEnergy = useEnergy;
    if (auto* b = _cancelEnergyButton.Get()) b->SetActive(useEnergy);
}

}  // namespace kinloom
