#pragma once
#include "engine/Component.h"
#include "liveops/RectExtensions.h"

namespace kinloom {

// How many columns and rows a child of a FlexibleGridLayout covers.
class FlexibleLayoutElement : public engine::Component {
public:
    GridVector span{1, 1};
    // The span, each side at least 1 (a smaller one is mended here, with a warning).
    GridVector GetSpan();
    // Asks for a new layout of this rect while the component is active.
    void SetDirty();
    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;
};

}  // namespace kinloom
