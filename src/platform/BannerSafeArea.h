#pragma once
#include "engine/Component.h"

namespace kinloom {

// Fits its UI rect to the screen's safe area minus the bottom banner while the banner shows (the banner's
// height in screen pixels above the safe bottom). The level arranger reads the rect's lower anchor to keep
// the tray clear of the banner.
class BannerSafeArea : public engine::Component {
public:
    // The rect's lower edge as a fraction of the screen height.
    float LowerAnchor() const;
    // Fits the rect now (also done every LateUpdate).
    void Apply();
    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace kinloom
