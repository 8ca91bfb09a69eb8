#pragma once
#include "platform/AdUnitIds.h"
#include "platform/RVAdManager.h"

namespace kinloom {

// The rewarded manager over the publisher's ad layer. It takes every rewarded event of the SDK, also of ads
// that other parts of the game show through the layer.
class MediationRVAdManager : public RVAdManager {
public:
    MediationRVAdManager();
    void Initialize() override;
    // The reward continuation comes at most once, only when earned; the hidden one once when the ad closes or
    // fails to show. A refused request calls neither.
    bool Show(const std::string& placement, std::function<void()> rewardCallback, std::function<void()> hiddenCallback = {},
              const std::optional<sdk::analytics::Reward>& reward = {}, const engine::Json& additionalData = {}) override;
    bool IsReady() const override;
    const std::string& GetDefAdUnitId() const { return _units.android; }
    const std::string& GetPreBidSlotId() const { return _units.androidSlot; }

    AdUnitIds _units;

private:
    void RequestPreBid();
};

}  // namespace kinloom
