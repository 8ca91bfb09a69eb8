#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// The dark veil of the tutorials with a hole over what they point at: one mask shape per kind of hole. One
// fade at a time: a new fade, or an immediate show or hide, stops the running one.
class IrisMasker : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _showDuration = 0.2f;
    float _hideDuration = 0.2f;
    std::vector<engine::Ref<engine::SceneObject>> _maskGOs;

    // Activates `maskGO` among the shapes and deactivates the others (all of them for null).
    void SetMaskActive(const engine::Ref<engine::SceneObject>& maskGO);
    // From transparent; without a shape the one active stays.
    engine::tween::Tween AnimateShow(const engine::Ref<engine::SceneObject>& maskGO = nullptr);
    void ImmediateShow(const engine::Ref<engine::SceneObject>& maskGO);
    engine::tween::Tween AnimateHide();
    void ImmediateHide();

private:
    TweenSlot _tween;
};

}  // namespace kinloom
