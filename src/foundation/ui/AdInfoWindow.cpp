/*
 * Builds the window, either as a new popup under a parent or on an existing root, and localises
 * its texts through an injected service or, without one, the global instance.
 */
#include "foundation/ui/AdInfoWindow.h"

#include "engine/Log.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"

namespace kinloom {

void AdInfoWindow::Inject(engine::di::Resolver& resolver) { localizer = resolver.TryResolve<LocalizerService>(); }

void AdInfoWindow::Localize() {
    // Chosen anew on each call, so an instance that was absent at one enable can still be used at
    // the next.
    LocalizerService* service = localizer ? localizer : LocalizerService::Instance();
    if (!service) {
        engine::Log::Warning("UI", "AdInfoWindow has no localiser; its texts stay as they are");
        return;
    }
    LocalizableExtension::LocalizeAll(_localizables, *service);
}

AdInfoWindow& AdInfoWindow::Build(engine::SceneObject& parent, const std::string& contentId, const std::string& buttonId) {
    return MakePopup<AdInfoWindow>(parent, "AdInfoWindow", contentId, buttonId);
}

AdInfoWindow& AdInfoWindow::BuildInto(engine::SceneObject& root, const std::string& contentId, const std::string& buttonId) {
    auto& view = root.AddComponent<AdInfoWindow>();
    BuildView(root, view, contentId, buttonId);
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
