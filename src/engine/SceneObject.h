#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;
class RectTransform;
class SceneObject;

namespace detail {
// The first / every component T met by a tree walk; `walk(visitor)` visits objects until the visitor says stop.
template <class T, class Walk>
T* FirstComponent(Walk&& walk) {
    T* found = nullptr;
    walk([&](auto& o) { return !(found = o.template GetComponent<T>()); });
    return found;
}
template <class T, class Walk>
std::vector<T*> AllComponents(Walk&& walk) {
    std::vector<T*> out;
    walk([&](auto& o) {
        for (T* t : o.template GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}
}  // namespace detail

// A node of the scene tree: a name, a tag, a layer, an active flag, a Transform (or RectTransform) and its
// components. The engine's world owns every object; the object owns its components.
class SceneObject : public EngineObject {
public:
    // Makes an object under `parent`, or a root of the active scene. Lifecycle callbacks of components added
    // to it run at once, unless a builder holds them (BuildHold).
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    static SceneObject& Create(std::string name, Transform* parent);
    // The same with a RectTransform.
    static SceneObject& CreateUI(std::string name, SceneObject* parent = nullptr);
    static SceneObject& CreateUI(std::string name, Transform* parent);

    ~SceneObject() override;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    RectTransform* GetRectTransform() const;
    SceneObject* GetParent() const;
    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const;
    World& GetWorld() const { return *world_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
        static_assert(!std::is_base_of_v<Transform, T>, "the transform comes with the object");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first component of type T (or derived), or nullptr. Destroyed components are not found.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <class T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // Destroys the first component of type T (at the destroy phase). False when there is none.
    template <class T>
    bool RemoveComponent() {
        T* t = GetComponent<T>();
        if (!t) return false;
        RemoveComponent(*t);
        return true;
    }
    void RemoveComponent(Component& component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Visits this object and its descendants in tree order (depth-first, pre-order). With includeInactive
    // false, inactive objects and their subtrees are skipped. The visitor returns false to stop.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!IsAlive()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->Children())
            if (!child->GetSceneObject().VisitTree(includeInactive, visit)) return false;
        return true;
    }

    // The first T on this object or its descendants (active ones only unless includeInactive), tree order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        return detail::FirstComponent<T>([&](auto&& v) { VisitTree(includeInactive, v); });
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        return detail::AllComponents<T>([&](auto&& v) { VisitTree(includeInactive, v); });
    }
    // The first T on this object or its ancestors, looking at no more than maxNodes objects (-1: no limit).
    template <class T>
    T* GetComponentInParent(int maxNodes = -1) const {
        const SceneObject* o = this;
        for (int n = 0; o && (maxNodes < 0 || n < maxNodes); ++n, o = o->GetParent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // A descendant by a path of names ("Panel/Title"), or nullptr.
    SceneObject* FindChild(std::string_view path) const;
    // Every child destroyed at once (DestroyImmediate).
    void DestroyImmediateAllChildren();

private:
    friend class World;
    SceneObject(World& world, std::string name, bool rect);
    void Attach(std::unique_ptr<Component> component);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the destroy phase of this frame (or after `delaySeconds` of scaled time). Until then the object
// is still there and its Refs read IsDestroying(); its components get no more Update or LateUpdate.
void Destroy(SceneObject& object, double delaySeconds = 0);
void Destroy(Component& component, double delaySeconds = 0);
// Dead at once (OnDisable, OnDestroy run now; Refs read null); the memory is reclaimed at the destroy phase.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
template <class T>
void Destroy(const Ref<T>& ref, double delaySeconds = 0) {
    if (T* p = ref.Get()) Destroy(*p, delaySeconds);
}
template <class T>
void DestroyImmediate(const Ref<T>& ref) {
    if (T* p = ref.Get()) DestroyImmediate(*p);
}

}  // namespace engine
