/*
 * Shows a reward card on its own canvas above the shop and holds the callbacks of purchases whose
 * window has not hidden yet. AnimateShowOf queues a callback and starts the show, whose end drains
 * the queue.
 */
#include "lobby/PurchaseSuccessWindow.h"

#include <utility>

#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "liveops/ShopWindow.h"

namespace kinloom {

void PurchaseSuccessWindow::LiftOverShop() {
    engine::SceneObject& root = GetSceneObject();
    if (root.GetParent()) root.GetTransform().SetParent(nullptr, false);
    engine::Canvas& canvas = root.GetOrAddComponent<engine::Canvas>();
    canvas.SetSortingOrder(ShopWindow::kSortingOrder + 20);
    // As large as the card fits the screen.
    if (auto* card = popupRect.Get()) ShopWindow::FitToScreen(canvas, card->GetSize() + engine::Vec2{kMargin, kMargin});
}

engine::tween::Sequence PurchaseSuccessWindow::AnimateShowOf(std::function<void()> onHide) {
    if (onHide) pendingHides.push_back(std::move(onHide));
    return AnimateShow([this] {
        // The queue is emptied before any callback runs, so a callback that shows the window again
        // adds to a fresh list, not the one being walked. With A and B pending, A runs, then B.
        for (auto& done : std::exchange(pendingHides, {}))
            if (done) done();
    });
}

void PurchaseSuccessWindow::Register(engine::Registry& registry) {
    registry.AddWindow({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }});
}

PurchaseSuccessWindow& PurchaseSuccessWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<PurchaseSuccessWindow>();
    BuildLayout(window, root, {"purchase_success.title", "Thank you!", "\U0001F6CD\uFE0F", kRewardViews});
    return window;
}

}  // namespace kinloom
