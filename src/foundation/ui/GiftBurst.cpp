/*
 * Creates a UI object with a particle emitter set up for 40 sparkles and returns the emitter
 * without starting it.
 */
#include "foundation/ui/GiftBurst.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/render/Sprite.h"

namespace kinloom {

engine::Particles& AddGiftBurst(engine::SceneObject& parent, const std::string& name, engine::Vec2 at) {
    auto& object = engine::SceneObject::CreateUI(name, &parent);
    object.GetRectTransform()->SetAnchoredPosition(at);
    auto& particles = object.AddComponent<engine::Particles>();
    auto& settings = particles.Settings();
    settings.count = 40;
    settings.lifetime = 0.8f;
    settings.speed = 600;
    settings.speedJitter = 0.4f;
    // Larger at the start than at the end, so the sparkles shrink as they fly.
    settings.startSize = 28;
    settings.endSize = 8;
    particles.SetSprite(engine::Sprite::Emoji("✨"));
    // The seed is fixed, so each burst object starts from the same random sequence.
    particles.SetSeed(7);
    return particles;
}

}  // namespace kinloom
