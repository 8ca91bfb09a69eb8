/*
 * Turns a fill share into the width of the inner bar, measured against the component's own rect.
 */
#include "foundation/assets/FillObject.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace kinloom {

void FillObject::SetFill(float fill) {
    fillAmount = std::clamp(fill, 0.f, 1.f);
    SetFillSize();
}

engine::RectTransform* FillObject::parentRect() {
    if (!m_parentRect) m_parentRect = GetTransform().AsRect();
    return m_parentRect.Get();
}

void FillObject::SetFillSize() {
    engine::RectTransform* own = parentRect();
    engine::RectTransform* bar = fillObject.Get();
    if (!own || !bar) return;
    // Read anew on each call: after the own rect is resized, the bar follows only at the next
    // SetFill or SetFillSize.
    float width = own->GetRect().width;
    // With a width of 200, a minimum of 0.1 and a fill of 0.05, the bar is max(10, 20) = 20 wide.
    bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                   std::max(width * fillAmount, width * minValue));
}

}  // namespace kinloom
