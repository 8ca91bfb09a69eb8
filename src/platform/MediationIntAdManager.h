#pragma once
#include "platform/AdUnitIds.h"
#include "platform/IntAdManager.h"

namespace kinloom {

// The plain interstitial manager: one unit per platform, shown through the publisher's ad layer, with a
// pre-bid for its Android unit.
class MediationIntAdManager : public IntAdManager {
public:
    explicit MediationIntAdManager(std::string name = "IntAdManager");
    void Initialize() override;
    bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
              const engine::Json& additionalData = {}) override;
    bool IsReady() const override;
    const std::string& GetDefAdUnitId() const { return _units.android; }
    const std::string& GetPreBidSlotId() const { return _units.androidSlot; }

    AdUnitIds _units;

protected:
    bool IsOwnUnit(const std::string& unitId) const override;

private:
    void RequestPreBid();
};

}  // namespace kinloom
