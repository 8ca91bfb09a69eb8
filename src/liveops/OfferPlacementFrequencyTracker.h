#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Lifetime.h"

namespace kinloom {

class LiveOpsService;
namespace config {
struct PopupEventPlacement;
}

// How often a placement may show popups: every n-th request of this run, or not before an interval since
// its last display. Placements that are always allowed are not kept here.
class OfferPlacementFrequencyTracker {
public:
    explicit OfferPlacementFrequencyTracker(LiveOpsService& liveOps);
    engine::Lifetime& GetLifetime() { return _lifetime; }

    bool IsPlacementValid(const std::string& placementName);
    // Every request counts, whether or not it shows anything.
    void TrackPlacementImpression(const std::string& placementName);
    void TrackPlacementDisplay(const std::string& placementName);

    static std::string GetPrefsKey(const std::string& placementName);
    int GetImpressionsCount(const std::string& placementName) const;

private:
    void InitPlacements();
    const config::PopupEventPlacement* IsPlacementExist(const std::string& placementName) const;
    bool IsImpressionCountValid(const config::PopupEventPlacement& placement) const;
    bool IsInvervalValid(const config::PopupEventPlacement& placement) const;
    void IncreaseImpressionsCount(const std::string& placementName);
    static int64_t Now();

    std::map<std::string, std::shared_ptr<const config::PopupEventPlacement>> _popupPlacements;
    std::map<std::string, int> _impressionsCount;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
