/*
 * Ties a scene's popup layer to the popup service: Awake registers the component, OnDestroy
 * reports it gone, and in between the service parents popups to it and switches the backdrop.
 */
#include "liveops/OfferPopupContainer.h"

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"

namespace kinloom {

void OfferPopupContainer::Awake() {
    // With no service found the container stays unregistered, and OnDestroy has nobody to tell.
    _offerPopupService = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    if (_offerPopupService) _offerPopupService->SetOfferPopupContainer(this);
}

void OfferPopupContainer::OnDestroy() {
    if (_offerPopupService) _offerPopupService->ContainerGone(*this);
}

void OfferPopupContainer::ShowBackground() {
    if (auto* background = _background.Get()) background->SetActive(true);
}

void OfferPopupContainer::HideBackground() {
    if (auto* background = _background.Get()) background->SetActive(false);
}

OfferPopupContainer& OfferPopupContainer::Create() {
    engine::SceneObject& root = engine::SceneObject::CreateUI("OfferPopupContainer");
    auto& canvas = root.GetOrAddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    auto& container = root.AddComponent<OfferPopupContainer>();
    engine::ui::ViewBuilder b(root);
    // Starts off; the service's Show turns it on and its Finish turns it off.
    b.Panel("Background", engine::Color(0, 0, 0, 0.6f)).Stretch().Active(false).Bind(container._background);
    return container;
}

}  // namespace kinloom
