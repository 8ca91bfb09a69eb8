#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The quick-break advertisement window.
class QuickBreakWindow : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static QuickBreakWindow& Build(engine::SceneObject& parent);
};

}  // namespace kinloom
