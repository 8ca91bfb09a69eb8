/*
 * Connects a ParticleSimulation to a scene object. Awake() may start it, Update() steps it, and
 * Render() or a canvas calls DrawParticles() to draw what is alive. Positions stay in the
 * emitter's local space until they are drawn or measured, so moving the object carries its
 * particles along.
 */
#include "engine/anim/Particles.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Placement.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

Particles::Particles() : sprite_(Sprite::Shape("shape/circle", {64, 64})) {}

void Particles::Stop(bool clear) {
    sim_.Stop();
    if (clear) sim_.Clear();
}

void Particles::Awake() {
    if (playOnAwake_) sim_.Play();
}

void Particles::Update() {
    const Time& time = GetEngine().GetTime();
    // Noted before the step, so a burst that dies within one long step still counts as played.
    // Without played_, an emitter that has not started yet would be destroyed at once.
    if (sim_.Alive()) played_ = true;
    sim_.Step(float(unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime()));
    if (destroyWhenDone_ && played_ && !sim_.Alive() && !GetSceneObject().IsDestroying()) Destroy(GetSceneObject());
}

Rect Particles::GetBounds() const {
    const auto& ps = sim_.Particles();
    const Transform& t = GetTransform();
    // With nothing out, the bounds are an empty rectangle at the emitter; the inverted start
    // values below must not reach WorldBoundsOf.
    if (ps.empty()) {
        Vec3 p = t.GetPosition();
        return {p.x, p.y, 0, 0};
    }
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (const Particle& p : ps) {
        float h = p.size / 2;
        mn = {std::min(mn.x, p.position.x - h), std::min(mn.y, p.position.y - h)};
        mx = {std::max(mx.x, p.position.x + h), std::max(mx.y, p.position.y + h)};
    }
    return WorldBoundsOf(t, Rect::MinMax(mn, mx));
}

void Particles::Render(RenderContext& context) {
    if (drawnByCanvas_) return;
    context.backend.SetLabel(sprite_.key);
    DrawParticles(context.art, context.LocalToTarget(GetTransform()), 1);
}

void Particles::DrawParticles(ArtCache& art, const Affine2D& toTarget, float alpha) const {
    const auto& ps = sim_.Particles();
    if (ps.empty() || sprite_.Empty()) return;
    const Color base = Settings().color;
    for (const Particle& p : ps) {
        float a = alpha * base.a * math::Clamp01(p.alpha);
        if (a <= 0 || p.size <= 0) continue;
        Placement at = Place(toTarget, {p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size});
        SpriteDraw d;
        d.sprite = &sprite_;
        d.dst = at.dst;
        d.angle = at.angle + p.rotation;
        // Target pixels per sprite pixel: 128 wide from a 64-pixel sprite is 2. The max avoids
        // dividing by a zero width.
        d.scale = at.dst.width / std::max(1.f, sprite_.size.x);
        d.tint = base.WithAlpha(a);
        DrawSprite(art, d);
    }
}

bool Particles::CloneInto(SceneObject& copy, RefRemap& remap) const {
    auto& c = CloneFields(*this, copy, remap, &Particles::sprite_, &Particles::playOnAwake_,
            &Particles::destroyWhenDone_, &Particles::unscaled_, &Particles::drawnByCanvas_);
    CopyRendererValues(c);
    // Only the settings carry over: the copy has no particles out, is not emitting and uses the
    // default seed. played_ is not copied either, so destroyWhenDone_ waits for the copy's own
    // play.
    c.sim_ = ParticleSimulation(sim_.Settings());
    c.SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine
