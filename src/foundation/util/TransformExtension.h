#pragma once
#include <span>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace kinloom {

// Child clean-up, layout rebuilds and a bounded search up the hierarchy.
class TransformExtension {
public:
    // Rebuilds the layout of each rect now, in order; null entries are skipped.
    static void ForceRebuildLayouts(std::span<engine::RectTransform* const> rts);
    // Destroys every child's object, the last child first (at the destroy phase / at once).
    static void DestroyAllChilds(engine::Transform& transform);
    static void DestroyImmediateAllChilds(engine::Transform& transform);
    // Over `duration` with the default ease, for a rect stretched between its anchors with a centred pivot:
    // its bottom edge goes to `bottom` above the lower anchor, its top edge stays on the upper one. Plays at
    // once; the caller may chain it or stop it.
    static engine::tween::Sequence AnimateBottomBoundary(engine::RectTransform& rectTransform, float bottom,
                                                         float duration);
    // The first T on the node or its ancestors, nearest first, looking at no more than `maxTraverseCount`
    // nodes (the node itself counts); null when the count runs out or the root is passed.
    template <class T>
    static T* GetInParentRecursive(const engine::Transform& transform, int maxTraverseCount) {
        if (maxTraverseCount <= 0) return nullptr;
        return transform.GetSceneObject().GetComponentInParent<T>(maxTraverseCount);
    }
};

}  // namespace kinloom
