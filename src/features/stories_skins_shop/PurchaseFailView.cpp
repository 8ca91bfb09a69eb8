#include "features/stories_skins_shop/PurchaseFailView.h"

namespace kinloom {

PurchaseFailView& PurchaseFailView::Build(engine::SceneObject& parent) {
    return MakeActionPopup<PurchaseFailView>(parent, {"PurchaseFailView", "⚠️", "purchase_fail.title", "Purchase failed", "purchase_fail.content", "The purchase did not go through. Nothing was charged.", "purchase_fail.button", "OK"});
}

}  // namespace kinloom
