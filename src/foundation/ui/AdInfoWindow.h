#pragma once
#include "engine/di/LifetimeScope.h"
#include "foundation/ui/FadePopup.h"

namespace kinloom {

class LocalizerService;

// The newer generation's information window: the popup of the old one, switched on while shown and off once
// hidden, and localised by the newer localiser whenever it is enabled.
class AdInfoWindow : public FadePopup, public engine::di::Injectable {
public:
    LocalizerService* localizer = nullptr;

    void Inject(engine::di::Resolver& resolver) override;
    engine::tween::Sequence AnimateShow() override { return Show(true); }
    engine::tween::Sequence AnimateHide() override { return Hide(true); }
    void Localize() override;

    static AdInfoWindow& Build(engine::SceneObject& parent, const std::string& contentId, const std::string& buttonId);
    // The window on `root` itself, as a window prefab builds it.
    static AdInfoWindow& BuildInto(engine::SceneObject& root, const std::string& contentId, const std::string& buttonId);

protected:
    void OnEnable() override { Localize(); }
};

}  // namespace kinloom
