/*
 * Creates icons from a template and builds their burst: Spawn makes the icon, and AnimateExplode
 * joins its pop to an outward move.
 */
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"

#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "foundation/ui/rewards/SpawnEffect.h"

namespace kinloom {

namespace tw = engine::tween;

SpawnEffect* SpawnExplodeSpawner::Spawn() {
    engine::SceneObject* icon = engine::Instantiate(_spawnEffectTemplate, _parentTransform.Get());
    SpawnEffect* effect = icon ? icon->GetComponent<SpawnEffect>() : nullptr;
    // The icon already exists at this point, so it is destroyed or it would stay on screen with
    // nobody holding it.
    if (icon && !effect) {
        engine::Log::Error("Currency", "the icon template " + _spawnEffectTemplate.key + " has no SpawnEffect");
        engine::Destroy(*icon);
    }
    return effect;
}

tw::Sequence SpawnExplodeSpawner::AnimateExplode(SpawnEffect& effect) {
    engine::Random& random = GetEngine().GetCosmeticRandom();
    float radius = _radiusRange.Get(random);
    float speed = _speedRange.Get(random);
    engine::Vec2 direction = random.InsideUnitCircle();
    float length = direction.Length();
    // A draw almost at the centre has no usable direction; the zero vector makes the icon pop in
    // place.
    direction = length > 0.00001f ? direction / length : engine::Vec2{};
    auto sequence = tw::MakeSequence(*this).Append(effect.AnimateTwitch());
    // A radius of 120 at speed 240 moves for 0.5 s, a little longer than the default pop of 0.42
    // s.
    if (auto* rect = effect.RectTransform())
        sequence.Join(tw::AnchorPos(*rect, direction * radius, speed > 0 ? radius / speed : 0).SetRelative());
    return sequence;
}

}  // namespace kinloom
