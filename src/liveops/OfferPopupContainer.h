#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class OfferPopupService;

// Where a scene's offer popups are made, over an optional backdrop. It registers itself with the popup
// service while it lives.
class OfferPopupContainer : public engine::Component {
public:
    // Popups draw over the scene's own windows, and over the shop (500) and its coin counter (510) since the
    // shop's rows open them; the purchase success window (520) stands over a popup that sold something.
    static constexpr int kSortingOrder = 515;

    engine::Ref<engine::SceneObject> _background;

    void ShowBackground();
    void HideBackground();
    // A full-screen container with its backdrop, a root of the active scene.
    static OfferPopupContainer& Create();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    OfferPopupService* _offerPopupService = nullptr;
};

}  // namespace kinloom
