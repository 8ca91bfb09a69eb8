#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The notice that a purchase failed.
class PurchaseFailView : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static PurchaseFailView& Build(engine::SceneObject& parent);
    // Raised by its button.
    engine::Callback<>& ButtonCallback = ActionCallback;
};

}  // namespace kinloom
