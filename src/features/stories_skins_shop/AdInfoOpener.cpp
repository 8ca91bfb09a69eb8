#include "features/stories_skins_shop/AdInfoOpener.h"

#include "engine/Log.h"
#include "foundation/ui/AdInfoWindow.h"
#include "lobby/UIRoot.h"

namespace kinloom {

engine::Task<> OpenAdInfoWindow(engine::TaskOwner, engine::Ref<UIRoot> uiRoot, std::string area) {
    AddressableUI<AdInfoWindow>* handle = uiRoot ? uiRoot->AdInfoWindow() : nullptr;
    if (!handle) {
        engine::Log::Error(area, "No advertisement-info window in this scene");
        co_return;
    }
    engine::Ref<AdInfoWindow> window = co_await handle->GetAsync();
    if (!window) {
        engine::Log::Error(area, "The advertisement-info window could not be made");
        co_return;
    }
    window->AnimateShow();
}

}  // namespace kinloom
