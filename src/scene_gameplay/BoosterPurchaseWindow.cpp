/*
 * Sends the base view's purchase and ad clicks to the power-up handler and keeps a callback for
 * when the window is hidden. SetUp must run before a showing, since it supplies both that callback
 * and the booster offered. Both services are optional: without the handler clicks do nothing, and
 * with no localizer at all the texts stay as they are.
 */
#include "scene_gameplay/BoosterPurchaseWindow.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "scene_gameplay/PowerUpHandler.h"

namespace kinloom {

void BoosterPurchaseWindow::Inject(engine::di::Resolver& resolver) {
    localizer = resolver.TryResolve<LocalizerService>();
    powerUpHandler = resolver.TryResolve<PowerUpHandler>();
}

void BoosterPurchaseWindow::Awake() {
    BoosterPurchaseView::Awake();
    Purchase.Add(*this, [this](GameItemType) { OnPurchaseClicked(); });
    Ad.Add(*this, [this](GameItemType) { OnAdClicked(); });
}

void BoosterPurchaseWindow::OnEnable() {
    LocalizerService* service = localizer ? localizer : LocalizerService::Instance();
    if (!service) return;
    if (auto* t = titleText.Get()) t->SetText(title.GetTranslateValue(*service));
    if (auto* f = free.Get()) f->Localize(*service);
}

void BoosterPurchaseWindow::SetUp(GameItemType booster, int amount, int rvCap, bool canAfford,
                                  std::function<void()> closeCallback) {
    onClose = std::move(closeCallback);
    BoosterPurchaseView::SetUp(booster, amount, rvCap, canAfford);
}

void BoosterPurchaseWindow::SetActive(bool state) {
    BoosterPurchaseView::SetActive(state);
    // Runs after the base class has dealt with the hide. The callback is kept, so each
    // SetActive(false) runs it until SetUp replaces it.
    if (!state && onClose) onClose();
}

void BoosterPurchaseWindow::OnPurchaseClicked() {
    if (powerUpHandler) powerUpHandler->PurchaseBooster(currentBooster);
}

void BoosterPurchaseWindow::OnAdClicked() {
    if (powerUpHandler) powerUpHandler->OnWatchBoosterAd(currentBooster);
}

void BoosterPurchaseWindow::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<BoosterPurchaseWindow>();
    view.iconAtlas = NewCurrencyAtlas;
    BuildView(root, view);
}

}  // namespace kinloom
