#include "game/RewardedGate.h"

#include "foundation/ui/AdInfoWindow.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameManager.h"
#include "lobby/UIRoot.h"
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

engine::Task<> RewardedGate::OpenAdInfoWindow(engine::TaskOwner, engine::Ref<UIRoot> uiRoot) {
    auto* handle = uiRoot ? uiRoot->AdInfoWindow() : nullptr;
    if (!handle) co_return;
    engine::Ref<AdInfoWindow> window = co_await handle->GetAsync();
    if (AdInfoWindow* w = window.Get()) w->AnimateShow();
}

}  // namespace kinloom
