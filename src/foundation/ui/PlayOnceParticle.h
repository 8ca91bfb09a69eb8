#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Particles.h"

namespace kinloom {

// Removes its object once its particle effect has had its configured duration (and a moment more).
class PlayOnceParticle : public engine::Component {
public:
    engine::Ref<engine::Particles> _particleSystem;

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void Start() override;
};

}  // namespace kinloom
