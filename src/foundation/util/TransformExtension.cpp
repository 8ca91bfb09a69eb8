#include "foundation/util/TransformExtension.h"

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

}  // namespace kinloom
