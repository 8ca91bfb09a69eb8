#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

// The scene tree of one engine: it owns every scene object, runs the component lifecycle (held while a builder
// runs), the Start/Update/LateUpdate passes and the destroy phase, and answers the scene-wide queries.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& GetEngine() const { return engine_; }

    SceneObject& CreateObject(std::string name, Transform* parent, bool rect);

    // --- scenes -------------------------------------------------------------------------------
    Scene& CreateScene(std::string name);
    // Root objects made without a parent go to the active scene.
    Scene* GetActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    // The scene that holds kept objects (made on first use).
    Scene& GetKeptScene();
    bool IsKeptScene(const Scene* scene) const { return scene && scene == keptScene_; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    Scene* FindSceneById(int id) const;
    // Keeps an object (its root) across single scene loads.
    void Keep(SceneObject& object);
    // Destroys every object of the scene at once and removes the scene.
    void UnloadScene(Scene& scene);

    // --- lifecycle ----------------------------------------------------------------------------
    // While held, Awake/OnEnable of new or activated components wait; the last release runs them in tree order.
    void HoldLifecycle();
    void ReleaseLifecycle();
    bool IsLifecycleHeld() const { return holdDepth_ > 0; }

    void Destroy(SceneObject& object, double delaySeconds);
    void Destroy(Component& component, double delaySeconds);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Frees what was destroyed so far now instead of at the destroy phase (not inside an update pass), for a
    // caller that builds and replaces many objects without frames and knows nothing still points at them.
    void ReclaimDestroyed();

    void RunUpdate();      // Start of new components, then Update
    void RunLateUpdate();
    void RunDestroyPhase();
    // Engine end: every object destroyed (OnDisable, OnDestroy) and freed.
    void DestroyAll();

    // --- queries ------------------------------------------------------------------------------
    // Visits every object of every scene in tree order (scenes in load order, the kept scene last).
    template <class F>
    void VisitAll(bool includeInactive, F&& visit) {
        bool go = true;
        auto scene = [&](Scene& s) {
            for (size_t i = 0; go && i < s.roots_.size(); ++i) go = s.roots_[i]->VisitTree(includeInactive, visit);
        };
        for (auto& s : scenes_) if (s.get() != keptScene_ && go) scene(*s);
        if (keptScene_ && go) scene(*keptScene_);
    }
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) {
        return detail::FirstComponent<T>([&](auto&& v) { VisitAll(includeInactive, v); });
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        return detail::AllComponents<T>([&](auto&& v) { VisitAll(includeInactive, v); });
    }
    // Active objects only.
    SceneObject* FindWithTag(std::string_view tag);
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
    // A root or a path from a root ("Canvas/Panel"), active or not.
    SceneObject* Find(std::string_view path);
    // The active object tagged "MainCamera" (the camera component is the renderer's).
    SceneObject* FindMainCameraObject() { return FindWithTag("MainCamera"); }
    size_t ObjectCount() const { return objects_.size(); }

    // Runs one lifecycle method behind the exception boundary; the log names the object.
    static void Guarded(Component& c, const char* what, void (Component::*method)());

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    void Attached(Component& c);
    void ActivationChanged(SceneObject& object);  // after activeSelf or the parent changed
    void Enliven(Component& c);                   // Awake if due, then OnEnable if due
    void Disable(Component& c);                   // OnDisable if OnEnable ran
    void AddToUpdate(Component& c);
    void RemoveFromUpdate(Component& c);
    void ComponentEnabledChanged(Component& c);
    // Out of its parent's children (or its scene's roots), and into a parent's (or its scene's) at `index`.
    void Unlink(SceneObject& object);
    void Link(SceneObject& object, Transform* parent, int index = -1);
    int SiblingIndex(const SceneObject& object) const;
    void SetSiblingIndex(SceneObject& object, int index);
    void SetSceneOfTree(SceneObject& object, Scene* scene);
    void TearDown(SceneObject& object);
    void TearDown(Component& c);
    void MarkDestroying(SceneObject& object);
    std::vector<SceneObject*> AliveSubtree(SceneObject& object);
    void CompactUpdates();
    void FreeDead();
    void RunPendingLifecycle();

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool anyDead_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* keptScene_ = nullptr;
    int nextSceneId_ = 1;

    int holdDepth_ = 0;
    std::vector<Ref<Component>> pendingLifecycle_;

    std::vector<Component*> updates_;
    size_t updateHoles_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStart_;

    std::vector<Ref<EngineObject>> destroyQueue_;
    struct Delayed {
        int64_t dueNs;
        Ref<EngineObject> target;
    };
    std::vector<Delayed> delayed_;
};

// Holds lifecycle callbacks while a builder runs; the outermost one releases them (Awake, OnEnable in tree
// order). Prefab instantiation and scene building use it.
class BuildHold {
public:
    BuildHold();
    explicit BuildHold(World& world);
    ~BuildHold();
    BuildHold(const BuildHold&) = delete;
    BuildHold& operator=(const BuildHold&) = delete;
    World& GetWorld() const { return world_; }

private:
    World& world_;
};

}  // namespace engine
