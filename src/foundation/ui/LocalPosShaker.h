#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// Shakes a node's local position and puts it back at its pivot when the shake ends.
class LocalPosShaker : public engine::Component {
public:
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vec3 _pivotPos{};
    bool _isInitPivotOnAwake = false;
    float _shakeDuration = 0.5f;
    float _shakeStrength = 1;
    int _shakeVibrato = 10;
    float _shakeRandomness = 90;
    bool _fadeOut = true;

    // The pivot becomes this component's object's local position.
    void SetPivotPos();
    void SetPivotPos(engine::Vec3 pivot) { _pivotPos = pivot; }
    engine::tween::Tween AnimateShake() { return AnimateShake(_shakeDuration); }
    engine::tween::Tween AnimateShake(float duration);
    // Ends the shake by jumping to its end, so the target is back at the pivot at once.
    void StopShake() { _shakeTween.Complete(); }

protected:
    void Start() override;

private:
    TweenSlot _shakeTween;
};

}  // namespace kinloom
