#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// Moves a rect from one anchored position to another over and over: back at the start, move, pause.
class AnchorFromToRepeater : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vec2 _fromPos{}, _toPos{};
    float _duration = 0.7f;
    engine::tween::Ease _ease = engine::tween::Ease::Linear;
    float _postDelay = 0.5f;
    bool _tweenOnAwake = true;

    engine::tween::Tween StartTween();
    // Leaves the rect where it is.
    void StopTween();
    bool IsMoving() const { return _isMoving; }

protected:
    void Start() override;

private:
    bool _isMoving = false;
    TweenSlot _tween;
};

}  // namespace kinloom
