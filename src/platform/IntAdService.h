#pragma once
#include <functional>
#include <string>

#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "game/GameplayMode.h"
#include "platform/MediationIntAdManager.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class AnalyticFrontEnd;
class CurrencyService;
class ProductService;
class ProgressService;

// The newer generation's interstitials, an entry point of the global scope: the rules of when one may show
// after a level, and the show itself through the publisher's ad layer. The cooldown and first-login clocks are
// the old generation's manager's, so both generations count the same way.
class IntAdService {
public:
    static constexpr int kDefaultUnlockLevel = 6;

    IntAdService(engine::MessageBus& bus, ProductService* productService, CurrencyService* currencyService,
                 ProgressService* progressService, AnalyticFrontEnd* analytics = nullptr);
    IntAdService(const IntAdService&) = delete;
    IntAdService& operator=(const IntAdService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Container-called: the remote cooldown, a play recorded whenever an interstitial shows or closes, and the
    // analytics of its own units (load failure, display with its count, display failure, revenue).
    void Initialize();

    // Never under no-ads; other modes than Default pass at once under the remote IntCDDefaultsOnly and
    // otherwise test the current main level instead of `completeLevelNumber`.
    bool IsIntAdShowable(GameplayMode gameplayMode, int completeLevelNumber) const;
    bool IsReady() const;
    // Past the first-login start gate and at the unlock level: the lobby offers no-ads only then.
    bool IsIntAdsUnlocked() const;
    // Counts the interstitial, publishes IntAdStartedSignal and keeps the placement, then asks the ad layer.
    // `hiddenCallback` comes once: when the advertisement closes or fails to display, or at once when the
    // layer had nothing to show (then false).
    bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
              const engine::Json& additionalData = {});
    // Now is the last interstitial: the cooldown starts again.
    void RecordPlay() { clocks_.RecordPlay(); }

    const std::string& CurrentPlacement() const { return currentPlacement_; }
    int UnlockLevel() const;
    bool IsCooldown() const { return clocks_.IsCooldown(); }

private:
    engine::MessageBus& bus_;
    ProductService* productService_;
    CurrencyService* currencyService_;
    ProgressService* progressService_;
    AnalyticFrontEnd* analytics_;
    // The front end while the newer generation runs, else none.
    AnalyticFrontEnd* Reporting() const;
    // The old generation's plain manager: its clocks, its show count and its pre-bid, over the same units.
    MediationIntAdManager clocks_;
    std::string currentPlacement_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
