#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A breathing pulse of its object's scale: out to a size and back, over and over.
class ScaleTweener : public engine::Component {
public:
    engine::Vec3 _fromScale{1, 1, 1};
    float _fromToDuration = 0.5f;
    engine::tween::Ease _fromToEase = engine::tween::Ease::OutSine;
    engine::Vec3 _toScale{1.1f, 1.1f, 1.1f};
    float _toFromDuration = 0.5f;
    engine::tween::Ease _toFromEase = engine::tween::Ease::InSine;
    bool _tweenOnAwake = true;

    engine::tween::Tween StartTween();
    // The scale stays where it is.
    void StopTween();
    bool IsTweening() const { return _isTweening; }
    engine::Vec3 FromScale() const { return _fromScale; }

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void Start() override;

private:
    bool _isTweening = false;
    TweenSlot _tween;
};

}  // namespace kinloom
