#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {

// Fills a new root object (already named and parented) with its components and children.
using PrefabBuilder = std::function<void(SceneObject& root)>;

// A template of objects: a key, a builder and metadata (such as a level's scene name). Template fields hold
// a Prefab, never a live object.
struct Prefab {
    std::string key;
    PrefabBuilder build;
    // The root gets a RectTransform (views, windows).
    bool uiRoot = false;
    std::map<std::string, std::string, std::less<>> metadata;

    bool IsValid() const { return !key.empty() && static_cast<bool>(build); }
    std::string Meta(std::string_view name, std::string fallback = {}) const {
        auto it = metadata.find(name);
        return it == metadata.end() ? fallback : it->second;
    }
};

// Runs the prefab's builder under `parent` (at its origin, unrotated, unit scale), or as a root of the active
// scene, with lifecycle callbacks held until it returns. The root is named after the key unless `name` is
// given. nullptr (logged) for an invalid prefab.
SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr, std::string name = {});
SceneObject* Instantiate(const Prefab& prefab, Transform* parent, std::string name = {});
// The root's component T (nullptr when the prefab failed or has none).
template <class T>
T* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr) {
    SceneObject* root = Instantiate(prefab, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

// Maps the objects and components of a cloned subtree to their copies, for CloneInto.
class RefRemap {
public:
    // Points `ref` at the copy of its target when the target is inside the cloned subtree; otherwise leaves
    // it. Applied once every component is copied, so it may name a component not yet copied.
    template <class T>
    void Remap(Ref<T>& ref) {
        fixups_.push_back([this, &ref] {
            if (T* source = ref.Get())
                if (EngineObject* copy = Find(*source)) ref = Ref<T>(dynamic_cast<T*>(copy));
        });
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) Remap(r);
    }
    // The copy of `source`, or nullptr when it is outside the subtree.
    EngineObject* Find(const EngineObject& source) const {
        auto it = map_.find(&source);
        return it == map_.end() ? nullptr : it->second;
    }
    void Add(const EngineObject& source, EngineObject& copy) { map_[&source] = &copy; }
    void ApplyFixups() {
        auto fixups = std::move(fixups_);
        fixups_.clear();
        for (auto& f : fixups) f();
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> map_;
    std::vector<std::function<void()>> fixups_;
};

namespace detail {
template <class T>
struct IsRefField : std::false_type {};
template <class T>
struct IsRefField<Ref<T>> : std::true_type {};
template <class T>
struct IsRefField<std::vector<Ref<T>>> : std::true_type {};
}  // namespace detail

// Copies the listed fields (pointers to members) of `from` into `to`; the Refs among them (and vectors of
// Refs) are remapped, so a clone's Refs into its own subtree point at the copies. The one list of a
// component's cloned fields is the one given here.
template <class From, class To, class... Fields>
void CopyFields(const From& from, To& to, RefRemap& remap, Fields... fields) {
    auto one = [&](auto field) {
        to.*field = from.*field;
        if constexpr (detail::IsRefField<std::remove_cvref_t<decltype(to.*field)>>::value) remap.Remap(to.*field);
    };
    (one(fields), ...);
}

// A component's CloneInto: a new T on `copy` with the listed fields of `source` (see CopyFields).
template <class T, class... Fields>
T& CloneFields(const T& source, SceneObject& copy, RefRemap& remap, Fields... fields) {
    T& c = copy.AddComponent<T>();
    CopyFields(source, c, remap, fields...);
    return c;
}

// Clones a live subtree: objects with their name, tag, layer, active flag and transform, and every component
// through its CloneInto (a component without one is a logged error and left out). Refs inside the subtree are
// remapped to the copies; those outside are kept. The copy goes under `parent` keeping local values, or
// beside nothing as a root of the active scene. nullptr when `original` is gone.
SceneObject* Instantiate(SceneObject& original, SceneObject* parent = nullptr);

}  // namespace engine
