#pragma once
#include "engine/Component.h"

namespace kinloom {

// Raises its UI rect's lower edge by the bottom banner's height while the banner shows, so the views docked at
// the bottom (the clue list, the power-up buttons) stay above it.
class BannerLift : public engine::Component {
public:
    // Lifts or lowers the rect now (also done every LateUpdate).
    void Apply();
    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace kinloom
