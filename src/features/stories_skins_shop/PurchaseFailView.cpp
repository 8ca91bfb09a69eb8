#include "features/stories_skins_shop/PurchaseFailView.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace kinloom {

engine::tween::Sequence PurchaseFailView::AnimateHide() {
    engine::tween::Sequence s = Hide(false);
    SetGroupInput(false);
    GetSceneObject().SetActive(false);
    return s;
}

void PurchaseFailView::ImmediateHide() {
    FadePopup::ImmediateHide();
    GetSceneObject().SetActive(false);
}

PurchaseFailView& PurchaseFailView::Build(engine::SceneObject& parent) {
    auto& view = MakeActionPopup<PurchaseFailView>(parent, {"PurchaseFailView", "⚠️", "purchase_fail.title", "Purchase failed", "purchase_fail.content",
                                                            "The purchase did not go through. Nothing was charged.", "purchase_fail.button", "OK"});
    // One way out: its button.
    if (auto* close = view._closeButton.Get()) close->GetSceneObject().SetActive(false);
    view._closeButton = nullptr;
    return view;
}

}  // namespace kinloom
