#pragma once
#include <map>
#include <string>

namespace kinloom {

class OfferPopupService;

// How many requests of a placement have shown popups in this run; a placement's SessionLimit caps it (0: none).
class OfferPlacementSessionLimitTracker {
public:
    explicit OfferPlacementSessionLimitTracker(OfferPopupService& offerPopupService)
        : _offerPopupService(offerPopupService) {}

    bool IsPlacementValid(const std::string& placementName) const;
    void TrackImpression(const std::string& placementName);

    std::map<std::string, int> ImpressionsPerSession;

private:
    OfferPopupService& _offerPopupService;
};

}  // namespace kinloom
