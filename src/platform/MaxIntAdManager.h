#pragma once
#include "platform/IntAdManager.h"

namespace kinloom {

// The plain interstitial manager: one unit per platform, shown through the publisher's ad layer, with a
// pre-bid for its Android unit.
class MaxIntAdManager : public IntAdManager {
public:
    explicit MaxIntAdManager(std::string name = "IntAdManager");
    void Initialize() override;
    bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
              const engine::Json& additionalData = {}) override;
    bool IsReady() const override;
    const std::string& GetDefAdUnitId() const { return _androidUnitId; }
    const std::string& GetAmazonSlotId() const { return _androidSlotId; }

    std::string _androidUnitId;
    std::string _iosUnitId;
    std::string _androidSlotId;
    std::string _iosSlotId;

protected:
    bool IsOwnUnit(const std::string& unitId) const override;

private:
    void RequestPreBid();
};

}  // namespace kinloom
