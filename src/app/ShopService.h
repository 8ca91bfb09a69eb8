#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "game/GameItemType.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class CurrencyService;
class LoadingTransition;
class RemoteShopService;
class UIRoot;
struct CurrencyChangedSignal;
struct OnPurchaseFailedSignal;
struct OnPurchaseStartSignal;

// The shop of a scene (the lobby's and the gameplay scene's each have one): opens the live-ops shop at a
// placement, keeps the shop header's coins current and covers the screen while a store purchase runs.
class ShopService {
public:
    static constexpr const char* kShopName = "main_shop";

    ShopService(UIRoot* uiRoot, CurrencyService& currencyService, engine::MessageBus& bus, LoadingTransition* loadingTransition);
    // Both scene scopes make theirs so.
    static std::unique_ptr<ShopService> Make(engine::di::LifetimeScope& scope);
    ShopService(const ShopService&) = delete;
    ShopService& operator=(const ShopService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void Dispose();
    // Opens "main_shop" at the placement, then scrolls to the coin or hammer offers for those kinds.
    void ShowShopPopup(const std::string& placement, std::optional<GameItemType> focusItem = std::nullopt);
    // The header's coins, at once.
    void SetHeader();

    void OnCurrencyChanged(const CurrencyChangedSignal& signal);
    void OnPurchaseStart(const OnPurchaseStartSignal& signal);
    void OnPurchaseFail(const OnPurchaseFailedSignal& signal);

private:
    RemoteShopService* RemoteShop();

    engine::Ref<UIRoot> uiRoot;
    CurrencyService& currencyService;
    engine::MessageBus* bus_;
    engine::Ref<LoadingTransition> loadingTransition;
    RemoteShopService* m_remoteShopService = nullptr;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
