#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A few quick twitches of its object's scale, then a rest, over and over.
class Twitcher : public engine::Component {
public:
    engine::Vec3 _twitchScale{1.1f, 1.1f, 1.1f};
    float _twitchUpDuration = 0.12f;
    engine::tween::Ease _twitchUpEase = engine::tween::Ease::OutSine;
    float _twitchNormalDuration = 0.12f;
    engine::tween::Ease _twitchNormalEase = engine::tween::Ease::InSine;
    int _twitchCount = 2;
    float _twitchDelay = 1.25f;
    bool _tweenOnAwake = true;

    engine::tween::Tween StartTween();
    void StopTween();
    bool IsTwitching() const { return _isTwitching; }

protected:
    void Start() override;

private:
    bool _isTwitching = false;
    TweenSlot _tween;
};

}  // namespace kinloom
