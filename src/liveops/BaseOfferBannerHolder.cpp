#include "liveops/BaseOfferBannerHolder.h"

#include "engine/SceneObject.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferBanners.h"
#include "liveops/OfferService.h"

namespace kinloom {

BaseOfferBannerHolder& BaseOfferBannerHolder::AddTo(engine::SceneObject& area, std::string placement) {
    auto& holder = area.AddComponent<SingleOfferBannerHolder>();
    holder.placementName = std::move(placement);
    holder._parent = &area;
    holder._content = &area.GetTransform();
    return holder;
}

bool BaseOfferBannerHolder::HasOffersToDisplay() const {
    return !LiveOpsSystem::Get<OfferService>().GetBannerOffers(placementName).empty();
}

bool BaseOfferBannerHolder::TakeOffers(Offers& offers) const {
    offers = LiveOpsSystem::Get<OfferService>().GetBannerOffers(placementName);
    if (auto* parent = _parent.Get()) parent->SetActive(!offers.empty());
    return !offers.empty();
}

void BaseOfferBannerHolder::SetupBanners() {
    Offers offers;
    if (TakeOffers(offers)) SetupBanners(offers);
}

void BaseOfferBannerHolder::UpdateBanners() {
    Offers offers;
    if (TakeOffers(offers)) UpdateBanners(offers);
}

void BaseOfferBannerHolder::OnEnable() {
    _offersUpdated = LiveOpsSystem::Get<OfferService>().OnOffersUpdated.Add(*this, [this] { UpdateBanners(); });
    SetupBanners();
}

void BaseOfferBannerHolder::OnDisable() {
    _offersUpdated.Disconnect();
    Clean();
}

}  // namespace kinloom
