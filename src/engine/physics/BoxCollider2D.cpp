/*
 * Describes a box in its object's local space and keeps it registered with the physics module from
 * Awake until Leave, which clears physics_ so that the destructor can follow OnDestroy harmlessly.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

BoxCollider2D::~BoxCollider2D() { Leave(); }

void BoxCollider2D::Awake() {
    physics_ = &GetEngine().Module<Physics2D>();
    physics_->Register(*this);
}

void BoxCollider2D::OnDestroy() { Leave(); }

void BoxCollider2D::Leave() {
    if (physics_) physics_->Unregister(*this);
    physics_ = nullptr;
}

BoxShape BoxCollider2D::WorldShape() const {
    const Affine2D& m = GetTransform().LocalToWorld();
    // The centre is transformed as a point, the half axes as vectors, so translation moves only
    // the centre.
    Vec3 center = m.Apply(Vec3{offset_, 0});
    Vec3 hx = m.ApplyVector(Vec3{size_.x / 2, 0, 0});
    Vec3 hy = m.ApplyVector(Vec3{0, size_.y / 2, 0});
    return {center.xy(), hx.xy(), hy.xy()};
}

bool BoxCollider2D::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CloneFields(*this, copy, remap, &BoxCollider2D::size_, &BoxCollider2D::offset_).SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine
