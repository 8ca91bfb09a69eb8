#include "game/RewardedGate.h"

#include "foundation/ui/InfoPopup.h"
#include "game/GameManager.h"
#include "platform/RVAdManager.h"

namespace kinloom {

void RewardedGate::ShowInfoPopup(GameManager* root) {
    if (InfoPopup* info = root ? root->InfoPopup() : nullptr) info->AnimateShow();
}

RVAdManager* RewardedGate::Ready(GameManager* root) {
    return Ready(root ? root->RVAdManager() : nullptr, [root] { ShowInfoPopup(root); });
}

bool RewardedGate::Show(GameManager* root, const std::string& placement, std::function<void()> onReward) {
    return Show(root ? root->RVAdManager() : nullptr, placement, std::move(onReward), [root] { ShowInfoPopup(root); });
}

}  // namespace kinloom
