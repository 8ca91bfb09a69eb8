#include "features/town/TownFireworkSparks.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"

namespace kinloom {

void TownFireworkSparks::OnDraw(engine::DrawContext& context) {
    if (context.GetCamera()) return;
    const engine::Particles* particles = GetSceneObject().GetComponent<engine::Particles>();
    if (!particles || particles->GetSprite().Empty()) return;
    const engine::Color base = particles->Settings().color * GetColor();
    context.SetLabel(GetSceneObject().GetName());
    for (const engine::Particle& p : particles->Simulation().Particles()) {
        const float alpha = base.a * engine::math::Clamp01(p.alpha);
        if (alpha <= 0 || p.size <= 0) continue;
        engine::Placement at =
            context.Place(GetTransform(), {p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size});
        at.angle += p.rotation;
        context.DrawSprite(particles->GetSprite(), at, base.WithAlpha(alpha));
    }
}

}  // namespace kinloom
