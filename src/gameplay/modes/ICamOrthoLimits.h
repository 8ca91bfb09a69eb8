#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

// The zoom limits a play loop allows; its entrance frames and syncs the zoom slider by them.
class ICamOrthoLimits {
public:
    virtual ~ICamOrthoLimits() = default;
    virtual float CamOrthoMin() const = 0;
    virtual float CamOrthoMax() const = 0;

    static constexpr float kDefaultMin = 8;
    static constexpr float kDefaultMax = 16;
};

// An entrance's view of its loop's limits: the loop's own, or 8 and 16 while the loop is gone or sets none.
struct CamOrthoLimits {
    float min = ICamOrthoLimits::kDefaultMin;
    float max = ICamOrthoLimits::kDefaultMax;

    static CamOrthoLimits Of(const engine::Ref<engine::Component>& loop) {
        if (auto* limits = dynamic_cast<const ICamOrthoLimits*>(loop.Get())) return {limits->CamOrthoMin(), limits->CamOrthoMax()};
        return {};
    }
    float Clamp(float orthoSize) const;
    // The zoom slider's value for a size: 1 zoomed in fully (min), 0 zoomed out fully (max).
    float SliderValue(float orthoSize) const;
};

}  // namespace kinloom
