#pragma once
#include <memory>

#include "game/GameItemType.h"
#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class CurrencyService;
class HeaderArea;
class NoAdsService;
class ProductService;
class ShopService;
struct CurrencyChangedSignal;

// The lobby header's keeper: it fills the header once at lobby start (then reports it set, which the lobby
// waits for), follows the coins, hammers, no-ads and language, hides the settings in the town and opens the
// shop from the header's counters and no-ads panel.
class HeaderHandler : public LobbyHandler {
public:
    static constexpr const char* kCoinsPlacement = "header-coins";
    static constexpr const char* kHammersPlacement = "header-hammers";
    static constexpr const char* kNoAdsPlacement = "header-noads";
    static constexpr const char* kNoAdsOffers = "NoAdsPack";

    HeaderHandler(UIRoot* uiRoot, CurrencyService& currencyService, engine::MessageBus& bus, ProductService* productService,
                  ShopService* shopService);
    static std::unique_ptr<HeaderHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

    void InitializeHeaderView();
    void OnCurrencyChanged(const CurrencyChangedSignal& signal);
    void SetNoAds();
    // The settings button shows in every section but the town.
    engine::Task<> OnToggleSection(SectionWindow::SectionType type);
    void TemporaryNoAdsChangedCallback(bool active) { SetNoAds(); }
    void OpenCoins();
    void OpenHammers();
    void OpenNoAds();
    void SetInteractable(bool state);

private:
    HeaderArea* Header();
    NoAdsService* NoAds();
    void OpenShop(const char* placement, GameItemType focus);

    CurrencyService& currencyService;
    ProductService* productService;
    ShopService* shopService;
    NoAdsService* m_noAdsService = nullptr;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
