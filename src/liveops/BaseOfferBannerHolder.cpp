#include "liveops/BaseOfferBannerHolder.h"

#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferService.h"

namespace kinloom {

bool BaseOfferBannerHolder::HasOffersToDisplay() const {
    return !LiveOpsSystem::Get<OfferService>().GetBannerOffers(placementName).empty();
}

}  // namespace kinloom
