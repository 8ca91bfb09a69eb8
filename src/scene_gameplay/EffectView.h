#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "scene_gameplay/LevelStatsType.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

class FadeInOutLooper;

// The regular view's effect layer: the freeze shot that flies from its button to the timer, the frost over
// the timer, the floating marks of a wrong drop, and the low-time warning.
class EffectView : public engine::Component {
public:
    engine::Ref<engine::RectTransform> freezeBulletRectTransform;
    // Where the shot lands.
    engine::Ref<engine::RectTransform> freezeExplodeRectTransform;
    engine::Ref<engine::RectTransform> effectParent;
    engine::Ref<engine::SceneObject> freezeEffect;
    // A FloatingText.
    engine::Prefab _wrongTimeEffectTemplate;
    // FloatingEffects.
    engine::Prefab _lifeMinEffectTemplate;
    engine::Prefab _starsMinEffectTemplate;
    engine::Vec2 _wrongFloatOffset{0, 35};
    engine::Ref<FadeInOutLooper> _timeDangerView;

    // `buttonPosition` is a world position.
    engine::tween::Sequence AnimateFreeze(engine::Vec3 buttonPosition);
    // "-{0}s" over the drop.
    void PlayWrongTimeEffect(int removeSeconds, engine::Vec2 position);
    void PlayWrongLifeEffect(engine::Vec2 position, LevelStatsType type);
    void SetDangerView(bool state);
    void SetFreezeView(bool b);

    bool IsDangerViewOn() const { return _dangerOn; }

private:
    bool _dangerOn = false;
};

}  // namespace kinloom
