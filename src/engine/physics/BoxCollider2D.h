#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/BoxShape.h"

namespace engine {

class Physics2D;

// A box the 2D physics queries find: `size` and `offset` in the object's local space, under its transform
// (rotation and scale included). Its object's tag and layer are what queries filter on. A disabled collider,
// or one whose object is inactive, is never hit.
class BoxCollider2D : public Component {
public:
    ~BoxCollider2D() override;

    Vec2 GetSize() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 GetOffset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // The box in world space now.
    BoxShape WorldShape() const;
    Rect GetBounds() const { return WorldShape().Bounds(); }
    bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    void Leave();
    Vec2 size_{1, 1};
    Vec2 offset_;
    Physics2D* physics_ = nullptr;
};

}  // namespace engine
