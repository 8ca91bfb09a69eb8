#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace kinloom {

// Turns its object at a steady rate, degrees per second about its local axes.
class Rotator : public engine::Component {
public:
    engine::Vec3 _rotateVec{};
    bool _isPaused = false;

    void SetRotateVec(engine::Vec3 vec) { _rotateVec = vec; }
    void SetPaused(bool value) { _isPaused = value; }
    engine::Vec3 RotateVec() const { return _rotateVec; }
    bool IsPaused() const { return _isPaused; }

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    void Update() override;
};

}  // namespace kinloom
