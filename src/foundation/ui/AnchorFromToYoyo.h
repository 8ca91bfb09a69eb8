#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A pointing arrow: there and back again, then a pause, over and over. Only its owner starts it.
class AnchorFromToYoyo : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vec2 _fromPos{}, _toPos{};
    float _fromToduration = 0.3f;
    engine::tween::Ease _fromToEase = engine::tween::Ease::Linear;
    float _toFromDuration = 0.3f;
    engine::tween::Ease _toFromEase = engine::tween::Ease::Linear;
    float _postDelay = 0.3f;

    engine::tween::Tween StartTween();
    void StopTween();
    engine::Vec2 FromPos() const { return _fromPos; }
    bool IsMoving() const { return _isMoving; }

private:
    bool _isMoving = false;
    TweenSlot _tween;
};

}  // namespace kinloom
