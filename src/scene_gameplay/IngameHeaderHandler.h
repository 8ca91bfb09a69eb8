/*
 * Declares the object that links the currency, progress and shop services to the level header,
 * together with the lifetime that bounds its message subscription.
 */
#pragma once
#include <memory>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class CurrencyService;
class IngameHeaderArea;
class ProgressService;
class ShopService;
class UIRoot;
struct CurrencyChangedSignal;

// The gameplay scope's keeper of the header: it shows the coins as they change and opens the coin shop.
class IngameHeaderHandler {
public:
    // Names the place the shop is opened from, passed along with the popup request.
    static constexpr const char* kCoinsPlacement = "header-coins";

    IngameHeaderHandler(UIRoot* uiRoot, CurrencyService& currencyService, engine::MessageBus& currenctChanged,
                        ProgressService& progressService, ShopService* shopService);
    static std::unique_ptr<IngameHeaderHandler> Make(engine::di::LifetimeScope& scope);
    // Not copyable: the subscription captures this object's address, so a copy would not receive
    // the updates.
    IngameHeaderHandler(const IngameHeaderHandler&) = delete;
    IngameHeaderHandler& operator=(const IngameHeaderHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void InitializeHeaderView();
    void OnCurrencyChanged(const CurrencyChangedSignal& signal);
    void OpenCoins();
    void Dispose();

private:
    IngameHeaderArea* Header();

    // Held as a Ref and read through Get(), so the code can notice a root that no longer exists.
    engine::Ref<UIRoot> uiRoot;
    CurrencyService& currencyService;
    engine::MessageBus* currenctChanged;
    ProgressService& progressService;
    ShopService* shopService;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;

    // Must stay the last member. Members are destroyed in reverse order, so this one goes first
    // and ends the lifetime while the fields its subscribers use still exist. It also needs
    // lifetime_ declared above it.
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
