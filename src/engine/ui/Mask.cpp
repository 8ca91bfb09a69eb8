/*
 * Limits drawing and pointer hits to mask rects, and finds the shaped mask that applies to an
 * object. A Mask enters the engine's MaskRegistry when enabled and leaves it when disabled, and
 * ShapedMaskAbove searches that list. InsideMasks walks up the parents instead.
 */
#include "engine/ui/Mask.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void RectMask::BeginClip(DrawContext& context) {
    const RectTransform* rt = GetSceneObject().GetRectTransform();
    // Without a rect an empty clip is still pushed, so the pop in EndClip has its match.
    context.PushClip(rt ? context.Place(*rt).dst : engine::Rect{});
}

void RectMask::EndClip(DrawContext& context) { context.PopClip(); }

bool RectMask::CloneInto(SceneObject& copy, RefRemap&) const {
    copy.AddComponent<RectMask>().SetEnabled(IsEnabled());
    return true;
}

void Mask::SetShowMaskGraphic(bool on) {
    showGraphic_ = on;
    // The graphic is hidden only while the mask is active; a disabled mask leaves it drawn.
    if (auto* g = GetSceneObject().GetComponent<TintedGraphic>()) g->SetDrawn(on || !IsActiveAndEnabled());
}

void Mask::OnEnable() {
    GetEngine().Module<MaskRegistry>().masks.emplace_back(this);
    SetShowMaskGraphic(showGraphic_);
}

void Mask::OnDisable() {
    // Also sweeps out references to masks that are gone.
    if (auto* registry = GetEngine().FindModule<MaskRegistry>())
        std::erase_if(registry->masks, [this](const Ref<Mask>& m) { return !m || m == this; });
    // Shows the graphic again but keeps showGraphic_, which OnEnable applies anew.
    if (auto* g = GetSceneObject().GetComponent<TintedGraphic>()) g->SetDrawn(true);
}

const Image* ShapedMaskAbove(const SceneObject& object) {
    auto* registry = object.GetEngine().FindModule<MaskRegistry>();
    if (!registry || registry->masks.empty()) return nullptr;
    // The nearest mask above wins: the one deepest in the tree among those above.
    const Mask* nearest = nullptr;
    // Starting from the parent leaves out a mask on the object itself.
    const Transform* parent = object.GetTransform().GetParent();
    int best = -1;
    for (auto& ref : registry->masks) {
        const Mask* m = ref.Get();
        if (!m || !m->IsEnabled() || !parent || !parent->IsChildOf(m->GetTransform())) continue;
        int depth = 0;
        // Candidates all lie on one chain of ancestors, so the one with the most steps to the root
        // is nearest: depth 4 beats depth 2.
        for (const Transform* t = &m->GetTransform(); t; t = t->GetParent()) ++depth;
        if (depth > best) {
            best = depth;
            nearest = m;
        }
    }
    if (!nearest) return nullptr;
    const Image* image = nearest->GetSceneObject().GetComponent<Image>();
    // The nearest mask decides alone: if it has no sprite or a plain rectangle, a shaped mask
    // further up is not considered.
    if (!image || image->GetSprite().key.empty() || image->GetSprite().key == "shape/rect") return nullptr;
    return image;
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
            // One miss is enough to reject the point; a mask object without a rect rejects
            // nothing.
            if (rt && !rt->ContainsScreenPoint(screen, toWorld)) return false;
        }
    }
    return true;
}

}  // namespace engine::ui
