#include "engine/ui/CanvasParticles.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"

namespace engine::ui {

Particles& CanvasParticles::AddTo(SceneObject& o) {
    auto& particles = o.GetOrAddComponent<Particles>();
    o.GetOrAddComponent<CanvasParticles>();
    particles.SetDrawnByCanvas(true);
    return particles;
}

void CanvasParticles::Awake() {
    if (auto* p = GetSceneObject().GetComponent<Particles>()) p->SetDrawnByCanvas(true);
}

void CanvasParticles::OnDestroy() {
    if (auto* p = GetSceneObject().GetComponent<Particles>()) p->SetDrawnByCanvas(false);
}

void CanvasParticles::OnDraw(DrawContext& context) {
    auto* p = GetSceneObject().GetComponent<Particles>();
    if (!p || !p->IsEnabled()) return;
    p->SetDrawnByCanvas(true);
    context.SetLabel(p->GetSprite().key);
    p->DrawParticles(context.Art(), context.WorldToTarget() * GetTransform().LocalToWorld(),
                     context.Alpha() * GetColor().a);
}

bool CanvasParticles::CloneInto(SceneObject& copy, RefRemap& remap) const {
    auto& c = CloneFields(*this, copy, remap);
    CopyGraphicValues(c);
    return true;
}

}  // namespace engine::ui
