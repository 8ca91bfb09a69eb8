#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace kinloom {

// The ribbon at the top of town choices, offers and event menus: it slides in and its close icon pops.
class TopRibbonCloseButton : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _ribbonRectTransform;
    engine::Ref<engine::RectTransform> _closeRectTransform;
    engine::Ref<engine::ui::Button> _closeButton;
    float _entranceFromX = -70;
    float _entranceToX = 40;
    float _entranceMoveDuration = 0.45f;
    float _entranceCloseInitialScale = 1.3f;
    float _entranceCloseScaleDuration = 0.5f;
    float _entranceCloseScaleDelay = 0.15f;
    engine::Callback<> ClickedCallback;

    // From the hidden place: the ribbon slides to its x while the icon shrinks back to size, both with a
    // back-out ease. The caller keeps or chains the sequence.
    engine::tween::Sequence AnimateEntrance();
    void ImmediateHide();

protected:
    void Start() override;
};

}  // namespace kinloom
