/*
 * Compares how often a placement was accepted in this run with the SessionLimit that the popup
 * service holds for it at the time of the call.
 */
#include "liveops/OfferPlacementSessionLimitTracker.h"

#include "foundation/config/EventSchema.h"
#include "liveops/OfferPopupService.h"

namespace kinloom {

bool OfferPlacementSessionLimitTracker::IsPlacementValid(const std::string& name) const {
    auto count = ImpressionsPerSession.find(name);
    if (count == ImpressionsPerSession.end()) return true;
    const auto& placements = _offerPopupService.PopupPlacements();
    auto placement = placements.find(name);
    if (placement == placements.end() || placement->second->SessionLimit == 0) return true;
    // With SessionLimit 2, a count of 1 passes and 2 is refused.
    return count->second < placement->second->SessionLimit;
}

void OfferPlacementSessionLimitTracker::TrackImpression(const std::string& name) { ++ImpressionsPerSession[name]; }

}  // namespace kinloom
