#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SectionWindow.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/SkinItemNew.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class AnalyticService;
class CurrencyService;
class HapticService;
class ProgressService;
class RvAdService;
class SkinService;
class UIRoot;

// The lobby's skins section: each time the footer opens it, it shows the frames; its tiles claim a skin by
// advertisement, buy it with coins or put an owned one in use, and every change of the owned skins redraws
// the tab in view.
class SkinSectionHandler {
public:
    struct Services {
        HapticService* haptics = nullptr;
        SkinService* skins = nullptr;
        RvAdService* rvAds = nullptr;
        CurrencyService* currency = nullptr;
        AnalyticService* analytics = nullptr;
        ProgressService* progress = nullptr;
    };
    SkinSectionHandler(UIRoot* uiRoot, engine::MessageBus& bus, Services services);
    ~SkinSectionHandler() { lifetime_.End(); }
    static std::unique_ptr<SkinSectionHandler> Make(engine::di::LifetimeScope& scope);
    SkinSectionHandler(const SkinSectionHandler&) = delete;
    SkinSectionHandler& operator=(const SkinSectionHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void Dispose();

    // Completes at once.
    engine::Task<> OnToggleSection(SectionWindow::SectionType type, engine::CancelToken cancellation);
    void ActivateMenu(SkinType type) { SetSkinWindow(type); }
    void SetSkinWindow(SkinType type);
    void OnSkinItemBuy(SkinItemNew& tile);
    void OnSkinItemUse(SkinItemNew& tile);
    void OnSkinManagerOwn(const std::vector<std::string>& ids);
    SkinType ActiveTab() const { return activeTab; }
    // The tiles' values of that kind as a refresh builds them.
    std::vector<SkinItemNew::Data> GetItems(SkinType type) const;

private:
    void BuySkin(SkinType type, const std::string& id, std::pair<PaymentType, int> payment);
    bool IsKnown(SkinType type, const std::string& id) const;

    engine::Ref<UIRoot> uiRoot;
    engine::MessageBus* bus;
    Services services;
    SkinType activeTab = SkinType::Frame;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
