#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kinloom {

// The looping finger that tells the player the camera can be panned. It knows nothing of the game core, so
// either generation's gameplay scene can hold one.
class InfinityCursor : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _showDuration = 0.35f;
    float _hideDuration = 0.35f;
    engine::Ref<engine::RectTransform> _cursorRectTransform;
    std::vector<engine::Vec3> _pathLocalPositions;
    float _duration = 2;
    bool _isPlayOnAwake = false;
    engine::tween::Tween _tween;

    bool IsShow = true;

    // Restarts the endless path from its first point.
    engine::tween::Tween Play();
    void Stop();
    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    // The path becomes the local positions of the children of "Paths", in child order.
    void PopulatePathPositionsContext();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::tween::Tween Fade(float alpha, float duration);
};

}  // namespace kinloom
