#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/WeakHandle.h"
#include "game/CurrencyWallet.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class AnalyticService;
class DailyChallengeService;
class ProductService;

// The newer generation's wallet: the shared wallet with 50 start coins, loaded once the remote configuration
// is ready, telling every change with CurrencyChangedSignal and reporting coins and hammers to analytics.
// Non-currency grants go to the product, skin and daily-challenge services.
class CurrencyService : public CurrencyWallet {
public:
    static constexpr int kInitHardCurrency = 50;
    static Settings DefaultSettings() {
        Settings settings;
        settings.initHardCurrency = kInitHardCurrency;
        return settings;
    }

    CurrencyService(engine::MessageBus& bus, ProductService* productService, DailyChallengeService* dailyChallengeService,
                    AnalyticService* analyticService);
    CurrencyService(const CurrencyService&) = delete;
    CurrencyService& operator=(const CurrencyService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Subscribes the configuration-ready and reward-bag signals for the run.
    void Initialize();
    // Loads the balances (the coin migration, the start amounts of a new player).
    void InitializeAfterBalancy() { LoadBalances(); }

    void SetCheatCurrency(GameItemType type, int count) { AddCurrency(SimpleGameItem(type, count)); }
    // Coins and hammers never fly as icons in this generation.
    int GetSpawnHardCurrencyCount(int) const { return 0; }
    int GetSpawnHardCurrencyCount(const std::vector<SimpleGameItem>&) const { return 0; }
    int GetSpawnTownCurrencyCount(int) const { return 0; }

protected:
    void OnBalanceChanged(GameItemType type, int value) override;
    void OnDisplayReleased(GameItemType type, int value) override;
    bool IsUnlockStories() const override;
    bool IsNoAds() const override;
    void SetUnlockStories(bool value) override;
    void SetNoAds(bool value) override;
    void OwnExistingSkins() override;
    void SetHasPass(const engine::DateTime& month, bool value) override;
    // The month whose pass is being bought.
    std::optional<engine::DateTime> GrantedPassMonth(const SimpleGameItem& item) const override;
    NoAdsService* NoAds() const override;

private:
    engine::MessageBus* currencyChanged;
    engine::WeakHandle<ProductService> productService;
    DailyChallengeService* dailyChallengeService;
    engine::Ref<AnalyticService> analyticService;
    mutable NoAdsService* m_noAdsService = nullptr;
    engine::DisposeBag subscriptions_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
