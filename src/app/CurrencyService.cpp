/*
 * Connects the currency wallet it derives from to the rest of the game. Initialize subscribes to
 * the bus, so that live-ops start-up leads to InitializeAfterBalancy and a reward signal to
 * ProcessReward. The other methods carry changes outwards as signals, analytics values and product
 * or pass grants, or answer questions from the services. The product, daily challenge and
 * analytics services may be absent, so direct uses check for null first.
 */
#include "app/CurrencyService.h"

#include "analytics/AnalyticService.h"
#include "app/DailyChallengeService.h"
#include "app/ProductService.h"
#include "app/RuntimeData.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/LiveOpsInitializedSignal.h"
#include "app/signals/ProcessRewardSignal.h"
#include "engine/MessageBus.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"

namespace kinloom {

CurrencyService::CurrencyService(engine::MessageBus& bus, ProductService* productService,
                                 DailyChallengeService* dailyChallengeService, AnalyticService* analyticService)
    : CurrencyWallet(DefaultSettings()),
      currencyChanged(&bus),
      productService(productService),
      dailyChallengeService(dailyChallengeService),
      analyticService(analyticService) {}

void CurrencyService::Initialize() {
    // Until this runs, neither signal reaches the wallet; both subscriptions are tied to lifetime_
    // and held in subscriptions_.
    subscriptions_.Add(currencyChanged->Subscribe<LiveOpsInitializedSignal>(
        lifetime_, [this](const LiveOpsInitializedSignal&) { InitializeAfterBalancy(); }));
    subscriptions_.Add(currencyChanged->Subscribe<ProcessRewardSignal>(
        lifetime_, [this](const ProcessRewardSignal& signal) { ProcessReward(signal.Reward, true); }));
}

void CurrencyService::OnBalanceChanged(GameItemType type, int value) {
    // The signal goes out first and for any type, even with no analytics service. Analytics then
    // gets coins as hard currency and hammers as soft currency, and no other type.
    currencyChanged->Publish(CurrencyChangedSignal(type, value));
    AnalyticService* analytics = analyticService.Get();
    if (!analytics) return;
    if (type == GameItemType::Coin) analytics->SetHardCurrency(value);
    else if (type == GameItemType::Hammer) analytics->SetSoftCurrency(value);
}

// Sends the same signal as a balance change but leaves analytics alone.
void CurrencyService::OnDisplayReleased(GameItemType type, int value) { currencyChanged->Publish(CurrencyChangedSignal(type, value)); }

bool CurrencyService::IsUnlockStories() const {
    const ProductService* products = productService.Get();
    // Without a product service the answer is no, here and in IsNoAds.
    return products && products->IsUnlockStories();
}

bool CurrencyService::IsNoAds() const {
    const ProductService* products = productService.Get();
    return products && products->IsNoAds();
}

void CurrencyService::SetUnlockStories(bool value) {
    // The value is captured by copy, so the lambda does not depend on this frame.
    productService.Call(value ? "[Currency] AllStories grant" : "[Currency] AllStories removal",
                        [value](ProductService& p) { p.SetIsUnlockStories(value, true); });
}

void CurrencyService::SetNoAds(bool value) {
    productService.Call(value ? "[Currency] NoAds grant" : "[Currency] NoAds removal",
                        [value](ProductService& p) { p.SetNoAds(value, true); });
}

void CurrencyService::OwnExistingSkins() {
    productService.Call("[Currency] AllSkins grant", [](ProductService& p) { p.OwnExistingSkins(); });
}

void CurrencyService::SetHasPass(const engine::DateTime& month, bool value) {
    // Without a daily challenge service this does nothing.
    if (dailyChallengeService) dailyChallengeService->SetHasPass(month, value);
}

std::optional<engine::DateTime> CurrencyService::GrantedPassMonth(const SimpleGameItem&) const {
    // The item is ignored: the month is whichever one RuntimeData holds as being bought.
    return RuntimeData::BuyingPassMonth();
}

NoAdsService* CurrencyService::NoAds() const {
    // A found service is kept but a null is not, so the lookup repeats on each call until it
    // succeeds. Callers must accept null until then.
    if (!m_noAdsService) {
        // Before the registry holds its services the stored expiry answers.
        m_noAdsService = LiveOpsSystem::FindIfInitialized<NoAdsService>();
        if (!m_noAdsService) return nullptr;
    }
    return m_noAdsService;
}

}  // namespace kinloom
