/*
 * Offers a rewarded advertisement and falls back to an information window. ShowRewardedOrInfo
 * passes the gate one callback for the reward and one for the fallback, which starts
 * OpenAdInfoWindow without waiting for it.
 */
#include "features/stories_skins_shop/AdInfoOpener.h"

#include "engine/Log.h"
#include "foundation/ui/AdInfoWindow.h"
#include "game/RewardedGate.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"

namespace kinloom {

engine::Task<> OpenAdInfoWindow(engine::TaskOwner, engine::Ref<UIRoot> uiRoot, std::string area) {
    // An empty root and a root without the window end in the same logged error.
    AddressableUI<AdInfoWindow>* handle = uiRoot ? uiRoot->AdInfoWindow() : nullptr;
    if (!handle) {
        engine::Log::Error(area, "No advertisement-info window in this scene");
        co_return;
    }
    // The coroutine may pause here; area is its own copy, so it is still valid for the error
    // below.
    engine::Ref<AdInfoWindow> window = co_await handle->GetAsync();
    if (!window) {
        engine::Log::Error(area, "The advertisement-info window could not be made");
        co_return;
    }
    window->AnimateShow();
}

void ShowRewardedOrInfo(engine::TaskOwner owner, engine::Ref<UIRoot> uiRoot, RvAdService* ads, const std::string& placement,
                        std::string area, std::string lost, std::function<void()> onReward) {
    RewardedGate::Show(
        ads, placement,
        [alive = owner.GetLifetime().GetWeak(), area, lost = std::move(lost), onReward = std::move(onReward)] {
            // Checked when the reward arrives, through a weak handle that does not keep the owner
            // alive.
            if (!alive.Alive()) {
                if (!lost.empty()) engine::Log::Warning(area, lost);
                return;
            }
            onReward();
        },
        [owner, &uiRoot, &area] { OpenAdInfoWindow(owner, std::move(uiRoot), std::move(area)).Forget(); });
}

}  // namespace kinloom
