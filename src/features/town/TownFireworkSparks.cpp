/*
 * Draws the particles found on its own object during canvas drawing, and leaves them alone when a
 * camera is drawing.
 */
#include "features/town/TownFireworkSparks.h"

#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"

namespace kinloom {

void TownFireworkSparks::OnDraw(engine::DrawContext& context) {
    if (context.GetCamera()) return;
    const engine::Particles* particles = GetSceneObject().GetComponent<engine::Particles>();
    if (!particles || !particles->IsEnabled() || particles->GetSprite().Empty()) return;
    context.SetLabel(GetSceneObject().GetName());
    // The sparks fade with the canvas as well as with this graphic's own alpha.
    particles->DrawParticles(context.Art(), context.WorldToTarget() * GetTransform().LocalToWorld(), context.Alpha() * GetColor().a);
}

}  // namespace kinloom
