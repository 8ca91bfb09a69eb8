#pragma once
#include <string>
#include <utility>
#include <vector>

#include "features/stories_skins_shop/SkinItemNew.h"
#include "lobby/ServicedLobbyHandler.h"

namespace kinloom {

class AnalyticService;
class CurrencyService;
class HapticService;
class ProgressService;
class RvAdService;
class SkinService;

// What the skins section handler is made with; null where the scope has none.
struct SkinSectionServices {
    HapticService* haptics = nullptr;
    SkinService* skins = nullptr;
    RvAdService* rvAds = nullptr;
    CurrencyService* currency = nullptr;
    AnalyticService* analytics = nullptr;
    ProgressService* progress = nullptr;

    static SkinSectionServices From(engine::di::LifetimeScope& scope);
};

// The lobby's skins section: each time the footer opens it, it shows the frames; its tiles claim a skin by
// advertisement, buy it with coins or put an owned one in use, and every change of the owned skins redraws
// the tab in view.
class SkinSectionHandler : public ServicedLobbyHandler<SkinSectionHandler, SkinSectionServices> {
public:
    using ServicedLobbyHandler::ServicedLobbyHandler;

    void Initialize();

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

    SkinType activeTab = SkinType::Frame;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
