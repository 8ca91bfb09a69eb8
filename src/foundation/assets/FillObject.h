#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

// A bar that shows a fill by the width of an inner rect, never narrower than a minimum share.
class FillObject : public engine::Component {
public:
    float fillAmount = 1;
    float minValue = 0;
    engine::Ref<engine::RectTransform> fillObject;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFill(float fill);
    // The bar's width: the larger of the own width times the fill and times the minimum; its height is kept.
    void SetFillSize();
    // The component's own rect (cached on first use).
    engine::RectTransform* parentRect();

private:
    engine::Ref<engine::RectTransform> m_parentRect;
};

}  // namespace kinloom
