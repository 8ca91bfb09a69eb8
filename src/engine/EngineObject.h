#pragma once
#include <memory>
#include <string>

#include "engine/Lifetime.h"

namespace engine {

class Engine;

// Shared by every Ref to one object: Refs read it to know whether the object is still there, so a Ref never
// touches freed memory.
struct RefState {
    bool alive = true;
    bool destroying = false;
};

// What scene objects and components have in common: identity for Refs, and a lifetime that ends when they are
// destroyed (tasks, tweens and callbacks tied to it end with it).
class EngineObject {
public:
    EngineObject() : refState_(std::make_shared<RefState>()) {}
    virtual ~EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    Lifetime& GetLifetime() { return lifetime_; }
    // True from Destroy() until the destroy phase frees it.
    bool IsDestroying() const { return refState_->destroying; }
    // False once destroyed (at the destroy phase, or at once by DestroyImmediate).
    bool IsAlive() const { return refState_->alive; }
    const std::shared_ptr<RefState>& GetRefState() const { return refState_; }

protected:
    void MarkDestroying() { refState_->destroying = true; }
    void MarkDead() { refState_->alive = false; refState_->destroying = false; }

private:
    friend class World;
    std::shared_ptr<RefState> refState_;
    Lifetime lifetime_;
};

}  // namespace engine
