#pragma once
#include "engine/Component.h"
#include "engine/task/Task.h"

namespace kinloom {

// The newer generation's full-screen transition: shows and hides are awaited.
class Transition : public engine::Component {
public:
    virtual void ImmediateShow() = 0;
    virtual engine::Task<> AnimateShow() = 0;
    virtual engine::Task<> AnimateHide() = 0;
    virtual void ImmediateHide() = 0;
    // Its object is active and it is not transparent.
    virtual bool IsActive() = 0;
};

}  // namespace kinloom
