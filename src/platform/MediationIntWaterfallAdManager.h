#pragma once
#include <array>
#include <functional>

#include "platform/IntAdManager.h"

namespace kinloom {

// The waterfall interstitial manager: three floor-priced units per platform, the SDK's automatic retries and
// back-to-back loading switched off for them, so it loads its units itself and shows the best one ready.
class MediationIntWaterfallAdManager : public IntAdManager {
public:
    explicit MediationIntWaterfallAdManager(std::string name = "IntWaterfallEnabledAdManager");
    void Initialize() override;
    // Shows the unit `GetShowAdUnitId` names; the continuation runs once, when it closes or fails to display,
    // or at once when nothing is ready.
    bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
              const engine::Json& additionalData = {}) override;
    // The high floor if ready, else the medium floor if ready, else the no-floor unit.
    bool IsReady() const override;
    const std::string& GetHighFloorAdUnitId() const { return _units[0]; }
    const std::string& GetMedFloorAdunitId() const { return _units[1]; }
    const std::string& GetNoFloorAdUnitId() const { return _units[2]; }
    const std::string& GetShowAdUnitId() const;
    bool IsAdUnitExist(const std::string& unitId) const;
    bool IsFirstHighFloorLoaded() const { return _isFirstHighFloorLoaded; }

    // Android high, medium, no floor, then iOS high, medium, no floor.
    std::array<std::string, 6> _units;
    std::string _androidSlotId;
    std::string _iosSlotId;

protected:
    bool IsOwnUnit(const std::string& unitId) const override { return IsAdUnitExist(unitId); }
    void OnSdkLoadFailed(const std::string& unitId) override;

private:
    void Load(const std::string& unitId);
    void RetryLoad(const std::string& unitId);
    void Ended(const std::string& unitId);

    bool _isFirstHighFloorLoaded = false;
    std::array<int, 6> _loadFailures{};
    std::function<void()> _pendingHidden;
};

}  // namespace kinloom
