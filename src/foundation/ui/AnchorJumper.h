#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A hint that jumps: up to the top, down again, a pause, over and over.
class AnchorJumper : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vec2 _fromPos{}, _toPos{};
    float _jumpDuration = 0.35f;
    engine::tween::Ease _jumpEase = engine::tween::Ease::Linear;
    float _landDuration = 0.35f;
    engine::tween::Ease _landEase = engine::tween::Ease::Linear;
    float _postDelay = 0.5f;
    bool _tweenOnAwake = true;

    engine::tween::Tween StartTween();
    void StopTween();
    bool IsJumping() const { return _isJumping; }

protected:
    void Start() override;

private:
    bool _isJumping = false;
    TweenSlot _tween;
};

}  // namespace kinloom
