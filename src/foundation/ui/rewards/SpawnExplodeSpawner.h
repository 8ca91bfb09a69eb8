#pragma once
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/util/RandomRangeFloat.h"

namespace engine {
class Transform;
}

namespace kinloom {

class SpawnEffect;

// Makes currency icons and bursts them outward on a ring around where they stand.
class SpawnExplodeSpawner : public engine::Component {
public:
    // An icon whose root has a SpawnEffect.
    engine::Prefab _spawnEffectTemplate;
    engine::Ref<engine::Transform> _parentTransform;
    // Distance of the burst (UI pixels), and its speed (pixels a second).
    RandomRangeFloat _radiusRange{100, 150};
    RandomRangeFloat _speedRange{200, 300};

    // Null (logged) when the template has no SpawnEffect.
    SpawnEffect* Spawn();
    // The icon's pop together with a move of its anchored position, relative to where it is, by a radius in
    // a random direction at a random speed (drawn in that order).
    engine::tween::Sequence AnimateExplode(SpawnEffect& effect);
};

}  // namespace kinloom
