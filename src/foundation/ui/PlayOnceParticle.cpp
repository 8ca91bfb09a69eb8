/*
 * Schedules the object's delayed destruction on start, reading the effect's duration once at that
 * moment.
 */
#include "foundation/ui/PlayOnceParticle.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"

namespace kinloom {

void PlayOnceParticle::Start() {
    // Without a particle system the duration counts as 0, so the object goes after 0.03 s.
    float duration = _particleSystem ? _particleSystem->Settings().duration : 0.f;
    engine::Destroy(GetSceneObject(), duration + 0.03);
}

bool PlayOnceParticle::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    auto& c = copy.AddComponent<PlayOnceParticle>();
    c._particleSystem = _particleSystem;
    remap.Remap(c._particleSystem);
    return true;
}

}  // namespace kinloom
