/*
 * Draws an emitter's particles as part of a canvas. Enabling this component hands the Particles on
 * the same object to the canvas, and disabling or destroying it hands them back.
 */
#include "engine/ui/CanvasParticles.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"

namespace engine::ui {

Particles& CanvasParticles::AddTo(SceneObject& o) {
    auto& particles = o.GetOrAddComponent<Particles>();
    // Added second, so that the emitter is already there for OnEnable to find.
    o.GetOrAddComponent<CanvasParticles>();
    return particles;
}

void CanvasParticles::Hand(bool toCanvas) {
    if (auto* p = GetSceneObject().GetComponent<Particles>()) p->SetDrawnByCanvas(toCanvas);
}

// A disabled or removed canvas draw gives the emitter its own pass back, so it is never left undrawn.
void CanvasParticles::OnEnable() { Hand(true); }
void CanvasParticles::OnDisable() { Hand(false); }
void CanvasParticles::OnDestroy() { Hand(false); }

void CanvasParticles::OnDraw(DrawContext& context) {
    auto* p = GetSceneObject().GetComponent<Particles>();
    if (!p || !p->IsEnabled()) return;
    // Repeated at each draw, because an emitter added after OnEnable was missed by Hand.
    p->SetDrawnByCanvas(true);
    context.SetLabel(p->GetSprite().key);
    // Only the alpha of this graphic's colour is used.
    p->DrawParticles(context.Art(), context.WorldToTarget() * GetTransform().LocalToWorld(),
                     context.Alpha() * GetColor().a);
}

bool CanvasParticles::CloneInto(SceneObject& copy, RefRemap& remap) const {
    auto& c = CloneFields(*this, copy, remap);
    CopyGraphicValues(c);
    return true;
}

}  // namespace engine::ui
