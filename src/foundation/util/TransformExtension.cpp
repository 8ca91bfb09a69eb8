/*
 * Clears a transform's children, rebuilds layouts at once and animates the bottom edge of a
 * stretched rect. Both clean-up methods share one walk over the children and differ only in the
 * destroy call they pass.
 */
#include "foundation/util/TransformExtension.h"

#include "engine/tween/Tweeners.h"
#include "engine/ui/LayoutGroup.h"

namespace kinloom {

void TransformExtension::ForceRebuildLayouts(std::span<engine::RectTransform* const> rts) {
    for (engine::RectTransform* rt : rts)
        if (rt) engine::ui::LayoutRebuilder::ForceRebuild(*rt);
}

namespace {
template <class F>
void ForEachChildFromLast(engine::Transform& transform, F&& destroy) {
    // Copied first: an immediate destroy takes the child out of the list.
    std::vector<engine::Transform*> children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) destroy((*it)->GetSceneObject());
}
}  // namespace

void TransformExtension::DestroyAllChilds(engine::Transform& transform) {
    ForEachChildFromLast(transform, [](engine::SceneObject& o) { engine::Destroy(o); });
}

void TransformExtension::DestroyImmediateAllChilds(engine::Transform& transform) {
    ForEachChildFromLast(transform, [](engine::SceneObject& o) { engine::DestroyImmediate(o); });
}

engine::tween::Sequence TransformExtension::AnimateBottomBoundary(engine::RectTransform& rectTransform, float bottom,
                                                                  float duration) {
    namespace tw = engine::tween;
    engine::Vec2 size = rectTransform.GetSizeDelta();
    engine::Vec2 pos = rectTransform.GetAnchoredPosition();
    auto seq = tw::MakeSequence(rectTransform.GetSceneObject());
    // Size and position must move together, as a size change spreads over both edges. For a bottom
    // of 100 the rect ends 100 shorter than its anchor span with its centre 50 higher: the top
    // edge is off by 50 - 50 = 0, the bottom one by 50 + 50 = 100.
    seq.Append(tw::SizeDelta(rectTransform, {size.x, -bottom}, duration))
        .Join(tw::AnchorPos(rectTransform, {pos.x, bottom * 0.5f}, duration));
    return seq;
}

}  // namespace kinloom
