#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class BoxCollider2D;
class Component;
class Engine;
class Lifetime;
class SceneObject;

struct RaycastHit2D {
    Ref<BoxCollider2D> collider;
    Vec2 point;
    Vec2 normal;         // zero for point queries
    float distance = 0;  // along the ray; 0 for point queries
    explicit operator bool() const { return static_cast<bool>(collider); }
    // The collider's object; null for an empty hit.
    SceneObject* GetSceneObject() const;
};

// 2D queries over the box colliders (a module: engine.Module<Physics2D>()).
//
// Hit order. A point query (and a ray of zero direction) gives hits in ascending draw order: by the sorting
// layer of the Renderer on the collider's object, then its order in the layer, then tree order (an object
// without a renderer sorts as "Default", order 0). So the last hit is the one drawn on top. When more hits
// lie under the point than the buffer holds, the buffer keeps the topmost ones, still in ascending order.
// A directional ray gives hits by distance, nearest first (ties in draw order), and a buffer keeps the nearest.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    // The current engine's.
    static Physics2D& Current();

    // Writes at most `capacity` hits into `results`; returns how many.
    int OverlapPoint(Vec2 point, RaycastHit2D* results, int capacity, uint32_t layerMask = kAllLayers) const;
    int Raycast(Vec2 origin, Vec2 direction, RaycastHit2D* results, int capacity, float distance = kInfinity,
                uint32_t layerMask = kAllLayers) const;
    template <size_t N>
    int OverlapPoint(Vec2 point, std::array<RaycastHit2D, N>& results, uint32_t layerMask = kAllLayers) const {
        return OverlapPoint(point, results.data(), int(N), layerMask);
    }
    template <size_t N>
    int Raycast(Vec2 origin, Vec2 direction, std::array<RaycastHit2D, N>& results, float distance = kInfinity,
                uint32_t layerMask = kAllLayers) const {
        return Raycast(origin, direction, results.data(), int(N), distance, layerMask);
    }
    // Every hit: by distance for a direction, in draw order for a zero direction.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         uint32_t layerMask = kAllLayers) const;
    // The topmost collider under the point (the last of OverlapPoint), or an empty hit.
    RaycastHit2D TopmostAt(Vec2 point, uint32_t layerMask = kAllLayers) const;

    // Runs `step` once per frame in the Physics phase (before Update) until the owner ends. A component's runs
    // only while the component is enabled and its object active.
    template <OwnerLike O>
    Callback<>::Connection AddStepCallback(O&& owner, std::function<void()> step) {
        using T = std::remove_cvref_t<std::remove_pointer_t<std::remove_reference_t<O>>>;
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (std::is_pointer_v<std::remove_reference_t<O>>) return AddComponentStep(*owner, std::move(step));
            else return AddComponentStep(owner, std::move(step));
        } else {
            return AddOwnedStep(LifetimeOf(owner), std::move(step));
        }
    }

    // Colliders join when they wake and leave when destroyed.
    void Register(BoxCollider2D& collider);
    void Unregister(BoxCollider2D& collider);
    size_t ColliderCount() const { return colliders_.size(); }

private:
    Callback<>::Connection AddOwnedStep(Lifetime& owner, std::function<void()> step);
    Callback<>::Connection AddComponentStep(Component& component, std::function<void()> step);
    std::vector<RaycastHit2D> Collect(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const;

    Engine& engine_;
    std::vector<BoxCollider2D*> colliders_;
};

}  // namespace engine
