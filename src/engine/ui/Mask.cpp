#include "engine/ui/Mask.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void RectMask::BeginClip(DrawContext& context) {
    const RectTransform* rt = GetSceneObject().GetRectTransform();
    context.PushClip(rt ? context.Place(*rt).dst : engine::Rect{});
}

void RectMask::EndClip(DrawContext& context) { context.PopClip(); }

bool RectMask::CloneInto(SceneObject& copy, RefRemap&) const {
    copy.AddComponent<RectMask>().SetEnabled(IsEnabled());
    return true;
}

void Mask::SetShowMaskGraphic(bool on) {
    showGraphic_ = on;
    if (auto* g = GetSceneObject().GetComponent<TintedGraphic>()) g->SetDrawn(on || !IsActiveAndEnabled());
}

void Mask::OnEnable() { SetShowMaskGraphic(showGraphic_); }

void Mask::OnDisable() {
    if (auto* g = GetSceneObject().GetComponent<TintedGraphic>()) g->SetDrawn(true);
}

bool Mask::CloneInto(SceneObject& copy, RefRemap&) const {
    auto& m = copy.AddComponent<Mask>();
    m.showGraphic_ = showGraphic_;
    m.SetEnabled(IsEnabled());
    return true;
}

bool InsideMasks(const SceneObject& object, Vec2 screen, const RectTransform::ScreenToWorld& toWorld) {
    for (const SceneObject* o = &object; o; o = o->GetParent()) {
        for (auto* m : o->GetComponents<RectMask>()) {
            if (!m->IsEnabled()) continue;
            const RectTransform* rt = o->GetRectTransform();
            if (rt && !rt->ContainsScreenPoint(screen, toWorld)) return false;
        }
    }
    return true;
}

}  // namespace engine::ui
