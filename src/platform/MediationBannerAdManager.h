#pragma once
#include "platform/AdUnitIds.h"
#include "platform/BannerAdManager.h"

namespace kinloom {

// The banner over the publisher's ad layer.
class MediationBannerAdManager : public BannerAdManager {
public:
    MediationBannerAdManager();
    void Initialize() override;
    // The layer's banner-ready flag (the unit is the layer's own).
    bool IsReady(const std::string& adUnitId) const override;
    void Show(const std::string& placement) override;
    void Hide() override;
    float GetBannerCanvasHeight() const override;

    AdUnitIds _units;
};

}  // namespace kinloom
