/*
 * Fills the lobby header and keeps it in step with the wallet, the no-ads state, the open section
 * and the language, and turns taps on it into an offer or the shop. Initialize writes the starting
 * values first and subscribes afterwards. The header is looked up afresh through Header() for each
 * update, so a lobby without one skips the update. Several events end in SetNoAds, which reads the
 * current state again and does not use the flag the event carries.
 */
#include "lobby/HeaderHandler.h"

#include <optional>

#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ShopService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/HeaderSetSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "lobby/HeaderArea.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"

namespace kinloom {

HeaderHandler::HeaderHandler(UIRoot* uiRoot, CurrencyService& currencyService, engine::MessageBus& bus,
                             ProductService* productService, ShopService* shopService)
    : LobbyHandler(uiRoot, bus), currencyService(currencyService), productService(productService), shopService(shopService) {}

// The views, the product service and the shop service are resolved as optional and may be null, so
// the methods test them before use. The wallet and the bus are bound to references and must exist.
std::unique_ptr<HeaderHandler> HeaderHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<HeaderHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<CurrencyService>(), scope.Resolve<engine::MessageBus>(),
                                           scope.TryResolve<ProductService>(), scope.TryResolve<ShopService>());
}

HeaderArea* HeaderHandler::Header() {
    UIRoot* root = uiRoot.Get();
    return root ? root->Header().Get() : nullptr;
}

// Only a found service is remembered. While the answer is null, the next call looks again.
NoAdsService* HeaderHandler::NoAds() {
    if (!m_noAdsService) m_noAdsService = LiveOpsSystem::FindIfInitialized<NoAdsService>();
    return m_noAdsService;
}

void HeaderHandler::Initialize() {
    InitializeHeaderView();
    Listen<CurrencyChangedSignal>([this](const CurrencyChangedSignal& s) { OnCurrencyChanged(s); });
    // The live-ops services are looked up once here, so these two subscriptions exist only if the
    // services are already up when Initialize runs.
    if (auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>()) disposable.Add(liveOps->OnSmartObjectsInitialized.Add(lifetime_, [this] { SetNoAds(); }));
    if (NoAdsService* noAds = NoAds())
        disposable.Add(noAds->OnNoAdsStatusChanged.Add(lifetime_, [this](bool active) { TemporaryNoAdsChangedCallback(active); }));
    // No-ads bought in the lobby's own shop hides the panel at once.
    if (productService) disposable.Add(productService->IsNoAdsChangedCallback.Add(lifetime_, [this](bool) { SetNoAds(); }));
    ListenToSectionToggle([this](SectionWindow::SectionType type, engine::CancelToken) { return OnToggleSection(type); });
    Listen<ActiveLanguageChangedSignal>([this](const ActiveLanguageChangedSignal&) {
        if (HeaderArea* header = Header()) header->Localize();
    });
}

void HeaderHandler::InitializeHeaderView() {
    if (HeaderArea* header = Header()) {
        header->SetCoins(currencyService.HardCurrency(), true);
        header->SetHammers(currencyService.TownCurrency(), true);
    } else {
        engine::Log::Error("[Header] The lobby has no header: nothing to fill");
    }
    SetNoAds();
    // Reported even without a header, so the lobby still finishes loading.
    bus->Publish(HeaderSetSignal{});
}

// It never suspends, so the section switch that waits for this task is not held up.
engine::Task<> HeaderHandler::OnToggleSection(SectionWindow::SectionType type) {
    if (HeaderArea* header = Header()) header->SetSettingsButton(type != SectionWindow::SectionType::Town);
    co_return;
}

void HeaderHandler::OnCurrencyChanged(const CurrencyChangedSignal& signal) {
    HeaderArea* header = Header();
    if (!header) return;
    // The counter runs from the number shown to the new one. Items other than hammers and coins
    // are ignored.
    if (signal.Type == GameItemType::Hammer) header->SetHammers(signal.Value, false);
    else if (signal.Type == GameItemType::Coin) header->SetCoins(signal.Value, false);
}

void HeaderHandler::SetNoAds() {
    HeaderArea* header = Header();
    if (!header) return;
    // Without a product service no-ads counts as not bought, and the panel is shown.
    if (productService && productService->IsNoAds()) {
        header->SetNoAdsActive(false);
        return;
    }
    header->SetNoAdsActive(true);
    // The panel keeps this function and may call it after the handler has gone, so the weak
    // lifetime is checked before the wallet is touched.
    header->SetUpNoAds([life = lifetime_.GetWeak(), wallet = &currencyService]() -> std::optional<engine::TimeSpan> {
        if (!life.Alive()) return std::nullopt;
        return wallet->GetNoAdsExpireTime();
    });
}

void HeaderHandler::OpenShop(const char* placement, GameItemType focus) {
    if (!shopService) {
        engine::Log::Error(std::string("[Header] No shop service: ") + placement + " opens nothing");
        return;
    }
    shopService->ShowShopPopup(placement, focus);
}

void HeaderHandler::OpenCoins() { OpenShop(kCoinsPlacement, GameItemType::Coin); }

void HeaderHandler::OpenHammers() { OpenShop(kHammersPlacement, GameItemType::Hammer); }

void HeaderHandler::OpenNoAds() {
    auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    // An offer that was shown ends the tap here. Otherwise the shop opens at its no-ads item.
    if (offers && offers->ShowOffers(kNoAdsOffers, nullptr)) return;
    OpenShop(kNoAdsPlacement, GameItemType::NoAds);
}

void HeaderHandler::SetInteractable(bool state) {
    if (HeaderArea* header = Header()) header->SetInteractable(state);
}

}  // namespace kinloom
