#include "liveops/OfferBanners.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "foundation/config/EventSchema.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

void OfferBanner::Init(std::shared_ptr<TLOData> tloData) {
    SlotView* slot = _slotView.Get();
    if (!slot || !tloData) return;
    auto bannerUI = tloData->gameOffer ? tloData->gameOffer->BannerUI.Get() : nullptr;
    slot->InitTLOView(std::move(tloData), bannerUI.get());
}

void LoadOfferBanner(engine::Lifetime& owner, const std::shared_ptr<OfferData>& offer, engine::Transform* parent,
                     std::function<void(OfferBanner*)> made) {
    auto tlo = std::dynamic_pointer_cast<TLOData>(offer);
    auto bannerUI = tlo && tlo->gameOffer ? tlo->gameOffer->BannerUI.Get() : nullptr;
    const std::string asset = bannerUI ? bannerUI->Asset.name : std::string();
    sdk::liveops::ConfigService::Instance().Views().Load(
        owner, asset, [tlo, asset, parent = engine::Ref<engine::Transform>(parent), made = std::move(made)](sdk::liveops::ViewAssetLoader::Template view) {
            engine::SceneObject* object = view && view->IsValid() && parent.Get() ? engine::Instantiate(*view, parent.Get()) : nullptr;
            OfferBanner* banner = object ? object->GetComponent<OfferBanner>() : nullptr;
            if (!banner) {
                engine::Log::Error("OFFER SYSTEM", "Offer banner template \"" + asset + "\" of " +
                                                       (tlo ? tlo->GetOfferUnnyId() : std::string("?")) + " not found");
                if (object) engine::Destroy(*object);
            }
            made(banner);
            if (banner) banner->Init(tlo);
        });
}

void SingleOfferBannerHolder::SetupBanners(const Offers& offers) {
    const OfferList ordered = OfferService::RandomizeOrderByPriority(offers, shuffleSeed + _setups++);
    if (ordered.empty() || OfferDataExtension::IsEqual(ordered.front(), _offerData)) return;
    _offerData = ordered.front();
    DestroyBanner();
    LoadOfferBanner(GetLifetime(), _offerData, _content.Get(), [this](OfferBanner* banner) {
        DestroyBanner();
        _offerBanner = banner;
    });
}

void SingleOfferBannerHolder::UpdateBanners(const Offers& offers) {
    if (_offerData && LiveOpsSystem::Get<OfferService>().IsOfferActive(*_offerData)) return;
    Clean();
    // An offer that came while the window is open shows now, not only when the window opens again.
    SetupBanners(offers);
}

void SingleOfferBannerHolder::Clean() {
    DestroyBanner();
    _offerData = nullptr;
}

void SingleOfferBannerHolder::DestroyBanner() {
    if (OfferBanner* banner = _offerBanner.Get()) engine::Destroy(banner->GetSceneObject());
    _offerBanner = {};
}

}  // namespace kinloom
