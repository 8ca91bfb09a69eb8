/*
 * Answers point and ray queries by testing every registered collider; there is no spatial index.
 * Every query ends in Collect, which filters, tests and sorts, and the buffer versions then copy
 * out part of its result. OverlapPoint is a Raycast with zero direction, and TopmostAt is an
 * OverlapPoint with room for one hit. The list holds plain pointers, so a collider has to
 * unregister before it goes away.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

bool Queryable(const BoxCollider2D& c, uint32_t layerMask) {
    // One being destroyed is still there until the destroy phase, like the rest of its object.
    if (!c.IsAlive() || !c.IsActiveAndEnabled()) return false;
    int layer = c.GetSceneObject().GetLayer();
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. Layer 5 passes when the mask has bit 0x20.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

}  // namespace

SceneObject* RaycastHit2D::GetSceneObject() const {
    BoxCollider2D* c = collider.Get();
    return c ? &c->GetSceneObject() : nullptr;
}

Physics2D::Physics2D(Engine& engine) : engine_(engine) {}

Physics2D& Physics2D::Current() { return Engine::Current().Module<Physics2D>(); }

Physics2D::~Physics2D() {
    // Colliders still about (the engine tears its objects down first, so normally none) forget us.
    for (BoxCollider2D* c : colliders_) c->physics_ = nullptr;
}

void Physics2D::Register(BoxCollider2D& collider) {
    // A second entry for the same collider would make each query report it twice.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void Physics2D::Unregister(BoxCollider2D& collider) { std::erase(colliders_, &collider); }

std::vector<RaycastHit2D> Physics2D::Collect(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
    std::vector<RaycastHit2D> found;
    // This is the square of the 1e-12 length below which BoxShape::Raycast does a point test, so
    // both take the same directions as points.
    bool isPoint = direction.SqrLength() < 1e-24f;
    for (BoxCollider2D* c : colliders_) {
        if (!Queryable(*c, layerMask)) continue;
        auto hit = c->WorldShape().Raycast(origin, direction, std::max(0.f, distance));
        if (!hit) continue;
        RaycastHit2D h;
        h.collider = c;
        h.point = hit->point;
        h.normal = isPoint ? Vec2{} : hit->normal;
        h.distance = hit->distance;
        found.push_back(std::move(h));
    }
    // Point hits are all at distance 0 and are ordered by drawing alone.
    std::stable_sort(found.begin(), found.end(), [isPoint](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (!isPoint && a.distance != b.distance) return a.distance < b.distance;
        return DrawnBefore(*a.GetSceneObject(), *b.GetSceneObject());
    });
    return found;
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, RaycastHit2D* results, int capacity, float distance,
                       uint32_t layerMask) const {
    if (!results || capacity <= 0) return 0;
    std::vector<RaycastHit2D> all = Collect(origin, direction, distance, layerMask);
    int n = std::min(capacity, int(all.size()));
    bool isPoint = direction.SqrLength() < 1e-24f;
    // A point keeps the topmost hits (the end of the list), a ray the nearest (the start).
    size_t first = isPoint ? all.size() - size_t(n) : 0;
    // With five hits and room for two, a point query copies hits 3 and 4, a ray hits 0 and 1.
    for (int i = 0; i < n; ++i) results[i] = all[first + size_t(i)];
    return n;
}

int Physics2D::OverlapPoint(Vec2 point, RaycastHit2D* results, int capacity, uint32_t layerMask) const {
    return Raycast(point, {}, results, capacity, 0, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
    return Collect(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::TopmostAt(Vec2 point, uint32_t layerMask) const {
    RaycastHit2D hit;
    // A buffer of one keeps the last hit in draw order; with no hit at all, the default empty one
    // is returned.
    OverlapPoint(point, &hit, 1, layerMask);
    return hit;
}

Callback<>::Connection Physics2D::AddOwnedStep(Lifetime& owner, std::function<void()> step) {
    return engine_.AddPhaseHook(FramePhase::Physics, owner, std::move(step));
}

Callback<>::Connection Physics2D::AddComponentStep(Component& component, std::function<void()> step) {
    // The hook is tied to the component's own lifetime, which is what allows capturing it by
    // reference. The enabled state is checked at each run, so disabling the component pauses the
    // step without removing the hook.
    return engine_.AddPhaseHook(FramePhase::Physics, component.GetLifetime(), [&component, step = std::move(step)] {
        if (component.IsActiveAndEnabled()) step();
    });
}

}  // namespace engine
