#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The notice that a purchase failed: a message and one button, which hides it and raises ButtonCallback.
class PurchaseFailView : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static PurchaseFailView& Build(engine::SceneObject& parent);
    engine::Callback<>& ButtonCallback = ActionCallback;

    engine::tween::Sequence AnimateShow() override { return Show(true); }
    // It vanishes at once: input off and inactive as the hide starts; the fade and shrink run on behind.
    engine::tween::Sequence AnimateHide() override;
    // Hidden and inactive.
    void ImmediateHide();

protected:
    void OnEnable() override { Localize(); }
};

}  // namespace kinloom
