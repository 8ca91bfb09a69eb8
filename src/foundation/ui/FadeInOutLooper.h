#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A blinking warning: a UI group fading out and in again, over and over, linear.
class FadeInOutLooper : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvas;
    std::vector<engine::Ref<engine::ui::Image>> _alertImages;
    float _fadeInValue = 1;
    float _fadeInDuration = 0.5f;
    float _fadeInIdleDuration = 0;
    float _fadeOutValue = 0;
    float _fadeOutDuration = 0.5f;
    float _fadeOutIdleDuration = 0;
    bool _isTweenOnStart = true;

    void StartTween();
    // Stops and leaves the group fully transparent.
    void StopTween();
    void SetImagesEnabled(bool value);
    // The first image's flag; true without images.
    bool IsImagesEnabled() const;
    bool IsTweening() const { return _isTweening; }

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void Start() override;

private:
    bool _isTweening = false;
    TweenSlot _tween;
};

}  // namespace kinloom
