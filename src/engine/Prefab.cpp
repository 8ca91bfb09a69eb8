/*
 * Creates object trees in a world, either by running a prefab's builder or by cloning a live
 * subtree. Cloning goes in passes: first the objects and transforms, then their components, then
 * the references between them, and finally the active flags. Each pass relies on the one before,
 * and a BuildHold spans them all, so lifecycle callbacks wait until the tree is complete.
 */
#include "engine/Prefab.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace engine {

SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent, std::string name) {
    return Instantiate(prefab, parent ? &parent->GetTransform() : nullptr, std::move(name));
}

SceneObject* Instantiate(const Prefab& prefab, Transform* parent, std::string name) {
    if (!prefab.IsValid()) {
        Log::Error("Engine", "Instantiate: the prefab '" + prefab.key + "' has no builder");
        return nullptr;
    }
    World& world = Engine::Current().GetWorld();
    BuildHold hold(world);
    SceneObject& root = world.CreateObject(name.empty() ? prefab.key : std::move(name), parent, prefab.uiRoot);
    // The builder may destroy its own root; the Ref then gives nullptr instead of a dangling
    // pointer.
    Ref<SceneObject> alive(root);
    try {
        prefab.build(root);
    } catch (...) {
        // A throwing builder is logged, not passed on: the caller gets the root with whatever was
        // built so far.
        Log::Exception("building prefab " + prefab.key, std::current_exception());
    }
    return alive.Get();
}

namespace {
void CopyObject(const SceneObject& from, SceneObject& to) {
    to.SetTag(from.GetTag());
    to.SetLayer(from.GetLayer());
}

// Copies `source` (and its subtree) under `parent`; records object pairs for the component pass.
SceneObject& CloneTree(World& world, SceneObject& source, Transform* parent, RefRemap& remap,
                       std::vector<std::pair<SceneObject*, SceneObject*>>& pairs) {
    SceneObject& copy = world.CreateObject(source.GetName(), parent, source.GetTransform().IsRect());
    CopyObject(source, copy);
    source.GetTransform().CloneInto(copy, remap);
    remap.Add(source, copy);
    // Transforms are mapped here because the component pass skips them.
    remap.Add(source.GetTransform(), copy.GetTransform());
    // A parent is recorded before its children, and the later passes keep that order.
    pairs.emplace_back(&source, &copy);
    std::vector<Transform*> children = source.GetTransform().Children();
    for (Transform* c : children)
        if (c->IsAlive()) CloneTree(world, c->GetSceneObject(), &copy.GetTransform(), remap, pairs);
    return copy;
}
}  // namespace

SceneObject* Instantiate(SceneObject& original, SceneObject* parent) {
    if (!original.IsAlive()) {
        Log::Error("Engine", "Instantiate: the original is destroyed");
        return nullptr;
    }
    World& world = original.GetWorld();
    BuildHold hold(world);
    RefRemap remap;
    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;
    SceneObject& root = CloneTree(world, original, parent ? &parent->GetTransform() : nullptr, remap, pairs);
    for (auto [source, copy] : pairs) {
        // The live components are listed first, so the loop that runs CloneInto doesn't walk the
        // source's own container. The transform is left out because CloneTree has already copied
        // it.
        std::vector<Component*> comps;
        for (auto& c : source->Components())
            if (c->IsAlive() && c.get() != &source->GetTransform()) comps.push_back(c.get());
        for (Component* c : comps) {
            size_t before = copy->Components().size();
            bool cloned = false;
            try {
                cloned = c->CloneInto(*copy, remap);
            } catch (...) {
                Log::Exception("cloning " + TypeName(typeid(*c)) + " on '" + source->GetName() + "'",
                               std::current_exception());
            }
            if (!cloned) {
                Log::Error("Engine", "Instantiate: " + TypeName(typeid(*c)) + " on '" + source->GetName() +
                                         "' has no CloneInto; left out of the copy");
                continue;
            }
            // CloneInto reports only success, so the new component is found as the last one when
            // the count has grown. A CloneInto that adds several must therefore add its own last,
            // or the enabled flag and the mapping go to the wrong one.
            if (copy->Components().size() > before) {
                Component& made = *copy->Components().back();
                made.SetEnabled(c->IsEnabled());
                remap.Add(*c, made);
            }
        }
    }
    // Must wait until every component is mapped: a reference may point to one that is copied
    // later, and a target without a mapping keeps its original reference.
    remap.ApplyFixups();
    // Activeness last, so inactive copies wake at their own first activation.
    for (auto [source, copy] : pairs) copy->SetActive(source->IsActiveSelf());
    return &root;
}

}  // namespace engine
