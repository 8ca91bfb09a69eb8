#pragma once
#include "platform/BannerAdManager.h"

namespace kinloom {

// The banner over the publisher's ad layer.
class MaxBannerAdManager : public BannerAdManager {
public:
    MaxBannerAdManager();
    void Initialize() override;
    // The layer's banner-ready flag (the unit is the layer's own).
    bool IsReady(const std::string& adUnitId) const override;
    void Show(const std::string& placement) override;
    void Hide() override;
    float GetBannerCanvasHeight() const override;

    std::string _androidUnitId;
    std::string _iosUnitId;
    std::string _androidSlotId;
    std::string _iosSlotId;
};

}  // namespace kinloom
