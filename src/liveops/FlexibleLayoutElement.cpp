/*
 * Stores the cell span of one grid child and asks for a new layout on request. Writing span does
 * not itself trigger one, so SetDirty has to follow.
 */
#include "liveops/FlexibleLayoutElement.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace kinloom {

GridVector FlexibleLayoutElement::GetSpan() {
    if (span.x < 1 || span.y < 1) {
        engine::Log::Warning("FlexibleLayoutElement", engine::Format("Span {0} x {1} of {2} is read as at least 1 x 1", span.x,
                                                                     span.y, GetSceneObject().GetName()));
        // Stored back, so the next call is silent: 0 x 2 becomes 1 x 2.
        span = {std::max(span.x, 1), std::max(span.y, 1)};
    }
    return span;
}

void FlexibleLayoutElement::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    // Without a rect transform there is nothing to rebuild.
    if (auto* rect = GetSceneObject().GetRectTransform()) engine::ui::LayoutRebuilder::MarkDirty(*rect);
}

bool FlexibleLayoutElement::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    auto& e = copy.AddComponent<FlexibleLayoutElement>();
    e.span = span;
    e.SetEnabled(IsEnabled());
    return true;
}

}  // namespace kinloom
