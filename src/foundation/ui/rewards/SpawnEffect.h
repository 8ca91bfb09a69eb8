#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

// One flying currency icon: it pops, and flies to a point shrinking on the way. Distances are in world
// units; on an overlay canvas (whose world is screen pixels) a unit is 100 UI pixels, as it is on screen.
class SpawnEffect : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _scaleUpValue = 1.25f;
    float _scaleUpDuration = 0.25f;
    float _scaleUpIdleDuration = 0.01f;
    float _scaleNormalDuration = 0.15f;
    float _scaleNormalIdleDuration = 0.01f;
    float _flySpeed = 10;
    float _maxFlyDuration = 1;
    float _flyScaleToValue = 0.5f;

    // The template of a flying icon: an emoji of `size` UI pixels that takes no taps.
    static engine::Prefab IconTemplate(std::string key, std::string emoji, float size);

    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    void SetAnchorPos(engine::Vec2 pos);
    // Up to _scaleUpValue and back to 1, with a short rest after each (back-out); stops a running pop.
    engine::tween::Tween AnimateTwitch();
    // To the rect's world position as it is now.
    engine::tween::Tween AnimateFly(const engine::RectTransform& target);
    // Moves (sine-in) while it shrinks (expo-in), for GetFlyDuration(position); stops a running flight.
    engine::tween::Tween AnimateFly(engine::Vec3 position);
    // Distance in the plane over _flySpeed, at most _maxFlyDuration.
    float GetFlyDuration(engine::Vec3 position) const;
    // Its pop and flight end with it: they belong to the icon.
    void DestroyEffect();

private:
    // World units per world unit of this icon's space: 1, or 1/(100 x scale) under an overlay canvas.
    float UnitsPerWorld() const;

    TweenSlot _twitchTween;
    TweenSlot _flyTween;
};

}  // namespace kinloom
