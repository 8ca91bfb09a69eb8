#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

// A full-screen overlay that fades in just before a mid-level interstitial, so the advertisement does not
// appear out of nowhere.
class PreIntAdView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::RectTransform> _contentTransform;
    float _fadeInDuration = 0.4f;
    float _contentDuration = 0.8f;
    float _contentDelay = 0.3f;
    float _contentStartOffset = -60;
    float _showPause = 0.7f;
    float _fadeOutDuration = 0.4f;

    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();

    // Hidden, over the whole of `parent`.
    static PreIntAdView& Build(engine::SceneObject& parent);

private:
    TweenSlot _tween;
    // The content's resting y, taken at the first show so a show cut short never shifts it.
    float _contentRestY = 0;
    bool _restKnown = false;
};

}  // namespace kinloom
