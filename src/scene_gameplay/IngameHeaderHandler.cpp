/*
 * Keeps the level header's coins in step with the currency and opens the coin shop from it.
 * Initialize fills the header once and then subscribes to currency changes; Dispose releases that
 * subscription. The header is looked up anew for every update and may be absent, in which case the
 * update is dropped.
 */
#include "scene_gameplay/IngameHeaderHandler.h"

#include "app/CurrencyService.h"
#include "app/ProgressService.h"
#include "app/ShopService.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/IngameHeaderArea.h"

namespace kinloom {

IngameHeaderHandler::IngameHeaderHandler(UIRoot* uiRoot, CurrencyService& currencyService, engine::MessageBus& currenctChanged,
                                         ProgressService& progressService, ShopService* shopService)
    : uiRoot(uiRoot), currencyService(currencyService), currenctChanged(&currenctChanged), progressService(progressService),
      shopService(shopService) {}

std::unique_ptr<IngameHeaderHandler> IngameHeaderHandler::Make(engine::di::LifetimeScope& scope) {
    // The UI root and the shop may be missing from the scope; the currency, message bus and
    // progress are stored as required and used without null checks.
    return std::make_unique<IngameHeaderHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<CurrencyService>(),
                                                 scope.Resolve<engine::MessageBus>(), scope.Resolve<ProgressService>(),
                                                 scope.TryResolve<ShopService>());
}

// Null when the root is gone or has no header at the moment, so every caller tests the result. The
// pointer is not kept between calls.
IngameHeaderArea* IngameHeaderHandler::Header() {
    UIRoot* root = uiRoot.Get();
    return root ? root->IngameHeader().Get() : nullptr;
}

void IngameHeaderHandler::Initialize() {
    // The first fill reads the balance directly, since a subscription only reports later changes.
    InitializeHeaderView();
    disposable.Add(currenctChanged->Subscribe<CurrencyChangedSignal>(
        lifetime_, [this](const CurrencyChangedSignal& signal) { OnCurrencyChanged(signal); }));
}

void IngameHeaderHandler::InitializeHeaderView() {
    IngameHeaderArea* header = Header();
    if (!header) return;
    header->SetCoins(currencyService.HardCurrency(), true);
    // The first level keeps the player on the board: no settings there.
    header->SetSettings(progressService.LevelNumber() > 1);
}

void IngameHeaderHandler::OnCurrencyChanged(const CurrencyChangedSignal& signal) {
    // The signal covers other item types as well, and their values must not end up in the coin
    // box.
    if (signal.Type != GameItemType::Coin) return;
    if (IngameHeaderArea* header = Header()) header->SetCoins(signal.Value, false);
}

void IngameHeaderHandler::OpenCoins() {
    if (shopService) shopService->ShowShopPopup(kCoinsPlacement, GameItemType::Coin);
}

void IngameHeaderHandler::Dispose() { disposable.Dispose(); }

}  // namespace kinloom
