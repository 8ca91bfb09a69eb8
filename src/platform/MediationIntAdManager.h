#pragma once
#include "platform/AdUnitIds.h"
#include "platform/IntAdManager.h"

namespace kinloom {

// The plain interstitial manager: one unit per platform, shown through the publisher's ad layer, with a
// pre-bid for its Android unit.
class MediationIntAdManager : public IntAdManager {
public:
    // Which events of the plain units it takes as its own. The game core's plain manager and its waterfall
    // control group share those units: each hears only the ads it showed itself (else every interstitial
    // would count twice), and the control group leaves the load events and the pre-bid to the plain one.
    // The newer generation's service shows through the layer itself and hears everything.
    enum class Hears { Everything, OwnShows, OwnShowsNoLoads };

    explicit MediationIntAdManager(std::string name = "IntAdManager", Hears hears = Hears::Everything);
    void Initialize() override;
    bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
              const engine::Json& additionalData = {}) override;
    bool IsReady() const override;
    const std::string& GetDefAdUnitId() const { return _units.android; }
    const std::string& GetPreBidSlotId() const { return _units.androidSlot; }

    AdUnitIds _units;

protected:
    bool IsOwnUnit(const std::string& unitId) const override;
    bool IsOwnShow(const std::string& unitId) const override;

private:
    void RequestPreBid();

    Hears _hears;
    bool _isShowing = false;
};

}  // namespace kinloom
