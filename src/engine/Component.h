#pragma once
#include <string>

#include "engine/EngineObject.h"

namespace engine {

class SceneObject;
class Transform;
class RefRemap;

// A piece of behaviour or data on a scene object. The object owns it. Lifecycle, in order: Awake, OnEnable,
// Start (before the first Update), Update, LateUpdate, OnDisable, OnDestroy. Awake and Start run once.
// The constructor runs before the component is attached: use Awake for anything that needs the object.
class Component : public EngineObject {
public:
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    // The object's name, for logs.
    const std::string& GetName() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // Copies this component's values onto `copy` (an object of the cloned subtree) when a live subtree is
    // instantiated: add the component with copy.AddComponent<T>(), copy fields, and pass every Ref field through
    // remap.Remap(field) so Refs inside the subtree point into the copy. Handlers, connections, tweens, tasks,
    // subscriptions and injected fields are not copied. Return false (the default) for "cannot be cloned".
    virtual bool CloneInto(SceneObject& copy, RefRemap& remap) const { return false; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingAwake_ = false;  // queued while lifecycle callbacks are held
    bool isTransform_ = false;
    int updateIndex_ = -1;
};

}  // namespace engine
