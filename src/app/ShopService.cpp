/*
 * Links the message bus, the shop header, the loading screen and the live-ops shop. Initialize
 * subscribes to the currency and purchase signals and fills the header once; from then on coin
 * signals keep it current until Dispose. The scene's root, its header and the loading screen may
 * each be absent, so they are looked up at every use and the step is skipped without them.
 */
#include "app/ShopService.h"

#include "app/CurrencyService.h"
#include "app/LoadingTransition.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/OnPurchaseFailedSignal.h"
#include "app/signals/OnPurchaseStartSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "lobby/ShopHeader.h"
#include "lobby/UIRoot.h"

namespace kinloom {

ShopService::ShopService(UIRoot* uiRoot, CurrencyService& currencyService, engine::MessageBus& bus,
                         LoadingTransition* loadingTransition)
    : uiRoot(uiRoot), currencyService(currencyService), bus_(&bus), loadingTransition(loadingTransition) {}

std::unique_ptr<ShopService> ShopService::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<ShopService>(scope.TryResolve<UIRoot>(), scope.Resolve<CurrencyService>(), scope.Resolve<engine::MessageBus>(),
                                         scope.TryResolve<LoadingTransition>());
}

void ShopService::Initialize() {
    disposable.Add(bus_->Subscribe<CurrencyChangedSignal>(lifetime_, [this](const CurrencyChangedSignal& s) { OnCurrencyChanged(s); }));
    disposable.Add(bus_->Subscribe<OnPurchaseStartSignal>(lifetime_, [this](const OnPurchaseStartSignal& s) { OnPurchaseStart(s); }));
    disposable.Add(bus_->Subscribe<OnPurchaseFailedSignal>(lifetime_, [this](const OnPurchaseFailedSignal& s) { OnPurchaseFail(s); }));
    // The signals report only changes, so the starting balance has to be read from the currency
    // service here.
    SetHeader();
}

void ShopService::Dispose() { disposable.Dispose(); }

void ShopService::SetHeader() {
    UIRoot* root = uiRoot.Get();
    if (ShopHeader* header = root ? root->ShopHeader().Get() : nullptr) header->SetCoins(currencyService.HardCurrency(), true);
}

void ShopService::OnCurrencyChanged(const CurrencyChangedSignal& signal) {
    // The header shows coins only; without this test the amount of another currency would be
    // written into the coin counter.
    if (signal.Type != GameItemType::Coin) return;
    UIRoot* root = uiRoot.Get();
    if (ShopHeader* header = root ? root->ShopHeader().Get() : nullptr) header->SetCoins(signal.Value, false);
}

void ShopService::OnPurchaseStart(const OnPurchaseStartSignal&) {
    // The animation's task is not awaited, so the signal handler returns while the cover is still
    // fading in.
    if (auto* transition = loadingTransition.Get()) transition->AnimateShow(LoadingType::TransparentLoading).Forget();
}

void ShopService::OnPurchaseFail(const OnPurchaseFailedSignal&) {
    if (auto* transition = loadingTransition.Get()) transition->AnimateHide(LoadingType::TransparentLoading).Forget();
}

RemoteShopService* ShopService::RemoteShop() {
    if (!m_remoteShopService) {
        // Only a successful lookup is cached. While the live-ops shop is not initialized this
        // gives null, and the next call searches again.
        m_remoteShopService = LiveOpsSystem::FindIfInitialized<RemoteShopService>();
        if (!m_remoteShopService) return nullptr;
    }
    return m_remoteShopService;
}

void ShopService::ShowShopPopup(const std::string& placement, std::optional<GameItemType> focusItem) {
    RemoteShopService* shop = RemoteShop();
    if (!shop) {
        engine::Log::Error("[Shop] The live-ops shop is not there; " + placement + " opens nothing");
        return;
    }
    shop->remoteShop.OpenShop(kShopName, placement);
    // The shop is already open at this point, so a missing focus, a missing header or a kind other
    // than hammer and coin merely leaves it unscrolled.
    if (!focusItem) return;
    UIRoot* root = uiRoot.Get();
    ShopHeader* header = root ? root->ShopHeader().Get() : nullptr;
    if (!header) return;
    if (*focusItem == GameItemType::Hammer) header->FocusHammer();
    else if (*focusItem == GameItemType::Coin) header->FocusCoins();
}

}  // namespace kinloom
