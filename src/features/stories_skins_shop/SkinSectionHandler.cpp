/*
 * Drives the skins section: fills its window with tiles for one kind and handles the buy and use
 * buttons. Changes go to the skin service first, and SetSkinWindow then rebuilds the tiles from
 * the service, so no tile state is kept here beyond the active tab. A buy runs from OnSkinItemBuy,
 * through an advertisement if the skin costs one, to BuySkin. Skins owned through other routes
 * arrive by OwnCallback and redraw the same tab.
 */
#include "features/stories_skins_shop/SkinSectionHandler.h"

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/HapticService.h"
#include "app/ProgressService.h"
#include "app/SkinService.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "features/stories_skins_shop/SkinWindow.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "game/GameItemExtension.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"

namespace kinloom {

namespace {
// Builds tile data in catalogue order. A secret skin stays out of the list until it is owned, so
// its existence isn't given away.
template <class List>
void AppendItems(const List& skins, SkinType type, const SkinService& service, std::vector<SkinItemNew::Data>& out) {
    for (const auto& skin : skins) {
        const bool secret = skin.IsSecret();
        if (secret && !service.IsSkinOwned(type, skin.ID)) continue;
        auto payment = service.GetSkinPayment(type, skin.ID);
        // Special marks secret skins and those paid by advertisement.
        out.push_back({.Special = secret || payment.first == PaymentType::Ads,
                       .State = service.GetSkinState(type, skin.ID),
                       .IconKey = skin.ShopIconKey,
                       .Id = skin.ID,
                       .Payment = payment,
                       .Type = type});
    }
}
}  // namespace

// The skin and currency services are required and used without a check. The others may be null, so
// each use has to allow for that.
SkinSectionServices SkinSectionServices::From(engine::di::LifetimeScope& scope) {
    return {.haptics = scope.TryResolve<HapticService>(),
            .skins = &scope.Resolve<SkinService>(),
            .rvAds = scope.TryResolve<RvAdService>(),
            .currency = &scope.Resolve<CurrencyService>(),
            .analytics = scope.TryResolve<AnalyticService>(),
            .progress = scope.TryResolve<ProgressService>()};
}

void SkinSectionHandler::Initialize() {
    ListenToSectionToggle(this, &SkinSectionHandler::OnToggleSection);
    // Bound to `lifetime_` and held in `disposable`, since the callback captures this.
    disposable.Add(services.skins->OwnCallback.Add(lifetime_, [this](std::vector<std::string> ids) { OnSkinManagerOwn(ids); }));
}

engine::Task<> SkinSectionHandler::OnToggleSection(SectionWindow::SectionType type, engine::CancelToken) {
    // Opening the section starts on frames, whichever tab was active before.
    if (type == SectionWindow::SectionType::Skins) SetSkinWindow(SkinType::Frame);
    co_return;
}

std::vector<SkinItemNew::Data> SkinSectionHandler::GetItems(SkinType type) const {
    std::vector<SkinItemNew::Data> items;
    const SkinService& skins = *services.skins;
    switch (type) {
        case SkinType::Frame: AppendItems(skins.GetAllFrames(), type, skins, items); break;
        case SkinType::Background: AppendItems(skins.GetAllBackgrounds(), type, skins, items); break;
        case SkinType::Panel: AppendItems(skins.GetAllPanels(), type, skins, items); break;
        default: break;
    }
    return items;
}

void SkinSectionHandler::SetSkinWindow(SkinType type) {
    // Stored before the window check, so a later redraw uses the tab last asked for even if there
    // was no window this time.
    activeTab = type;
    SkinWindow* window = uiRoot ? uiRoot->SkinWindow().Get() : nullptr;
    if (!window) {
        engine::Log::Error("Skins", "The lobby has no skin window; the skins section stays as it is");
        return;
    }
    window->SetUp(GetItems(type));
    window->SetTabActive(type);
}

bool SkinSectionHandler::IsKnown(SkinType type, const std::string& id) const {
    const SkinService& s = *services.skins;
    switch (type) {
        case SkinType::Frame: return s.GetSkinFrame(id) != nullptr;
        case SkinType::Background: return s.GetSkinBackground(id) != nullptr;
        case SkinType::Panel: return s.GetSkinPanel(id) != nullptr;
        default: return false;
    }
}

void SkinSectionHandler::OnSkinItemBuy(SkinItemNew& tile) {
    // Kind and id are copied out of the tile: the purchase ends in a rebuild of the window's
    // tiles, and an advertisement pays out after this method has returned.
    const SkinType type = tile.SkinType;
    const std::string id = tile.SkinId;
    if (services.haptics) services.haptics->HapticLight();
    // Guards the purchase: an id the catalogue lacks could otherwise be paid for and recorded.
    if (!IsKnown(type, id)) {
        engine::Log::Error("Skins", "No skin \"" + id + "\" in the catalogue; nothing is bought");
        return;
    }
    const int coins = services.currency->HardCurrency();
    const auto payment = services.skins->GetSkinPayment(type, id);
    if (services.skins->CanBuySkin(type, id, coins)) {
        if (payment.first != PaymentType::Ads) {
            BuySkin(type, id, payment);
        } else {
            // The purchase waits in the callback, so showing the advertisement alone grants
            // nothing. The lambda holds copies of the id and payment because these locals are gone
            // by then.
            ShowRewardedOrInfo(*this, uiRoot, services.rvAds, "claim_skin", "Skins",
                               "The lobby ended before the advertisement paid out; \"" + id + "\" is not owned",
                               [this, type, id, payment] { BuySkin(type, id, payment); });
        }
    } else if (payment.first == PaymentType::HardCurrency) {
        // Sends the number of missing coins: a price of 500 with 320 in hand gives 180. A skin
        // that costs something other than coins sends nothing.
        bus->Publish(OpenOutOfCoinsSignal(payment.second - coins, "skin_buy"));
    }
}

// Does no check of its own; the caller must have established that the skin is known and can be
// bought, and for an advertisement that it has paid out.
void SkinSectionHandler::BuySkin(SkinType type, const std::string& id, std::pair<PaymentType, int> payment) {
    AnalyticService* analytics = services.analytics;
    if (payment.first == PaymentType::HardCurrency) {
        services.currency->AddHardCurrency(-payment.second, true);
        services.skins->OwnSkin(id, true, true);
        if (analytics) {
            GameItem cost = GameItemExtension::ToGameItem(std::vector<SimpleGameItem>{SimpleGameItem::Coins(payment.second)});
            analytics->Send([&](BaseAnalyticClient& c) { c.BuySkin(id, cost); });
        }
    } else {
        // Any payment other than coins lands here and takes nothing from the balance. The level is
        // reported as 0 when there is no progress service.
        services.skins->OwnSkin(id, true, true);
        const int level = services.progress ? services.progress->LevelNumber() : 0;
        if (analytics) analytics->Send([&](BaseAnalyticClient& c) { c.ClaimSkin(id, false, level); });
    }
    if (analytics) {
        // Counted after OwnSkin, so the figure includes the skin just bought.
        const int owned = services.skins->GetOwnedBoughtSkinCount();
        analytics->Send([&](BaseAnalyticClient& c) { c.ProgressSkin(owned); });
    }
    // A bought skin is put in use at once. This must precede the redraw, which reads each tile's
    // state from the service.
    services.skins->UseSkin(type, id);
    SetSkinWindow(type);
}

// Redraws the whole tab, since the tile used before has to lose its mark as well. The haptic
// follows even when the id is unknown.
void SkinSectionHandler::OnSkinItemUse(SkinItemNew& tile) {
    const SkinType type = tile.SkinType;
    if (IsKnown(type, tile.SkinId)) {
        services.skins->UseSkin(type, tile.SkinId);
        SetSkinWindow(type);
    } else {
        engine::Log::Error("Skins", "No skin \"" + tile.SkinId + "\" in the catalogue; the one in use stays");
    }
    if (services.haptics) services.haptics->HapticLight();
}

// The ids aren't needed: the active tab is rebuilt whole, which also brings in a secret skin that
// has just become owned.
void SkinSectionHandler::OnSkinManagerOwn(const std::vector<std::string>&) { SetSkinWindow(activeTab); }

}  // namespace kinloom
