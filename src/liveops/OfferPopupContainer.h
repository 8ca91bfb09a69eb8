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
    // Popups draw over the scene's own windows.
    static constexpr int kSortingOrder = 500;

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
