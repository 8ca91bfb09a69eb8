#pragma once
#include "platform/AdUnitIds.h"
#include "platform/AppOpenAdManager.h"

namespace kinloom {

// The app-open manager: an interstitial of its own unit, which it loads again after every show and after a
// failed load. (The
// publisher's ad layer holds a single interstitial unit, the plain manager's; showing app-open ads through
// it would count them as plain interstitials and never end the app-open pause.)
class MediationAppOpenAdManager : public AppOpenAdManager {
public:
    MediationAppOpenAdManager();
    void Initialize() override;
    // `hiddenCallback` comes once, when the ad closes or fails to display; without a loaded ad nothing is
    // shown, false is answered and nothing is called.
    bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
              const engine::Json& additionalData = {}) override;
    bool IsReady() const override;
    const std::string& GetPreBidSlotId() const { return _units.androidSlot; }

    AdUnitIds _units;

private:
    bool IsOwnUnit(const std::string& unitId) const { return _units.IsOwn(unitId); }
    void Load();
    // A failed load is tried again later.
    void RetryLoad();
    // The shown ad has ended: its continuation, then the next load.
    void Ended();

    std::function<void()> _pendingHidden;
    int _loadFailures = 0;
};

}  // namespace kinloom
