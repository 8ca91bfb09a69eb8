#pragma once
#include <functional>
#include <memory>

#include "engine/task/Task.h"

namespace kinloom {

namespace config {
struct LiveGameEvent;
}

// What an event window's asset carries on its root: prepared for an event, shown, and asked whether it shows.
class IEventWindow {
public:
    virtual ~IEventWindow() = default;
    virtual engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> data) = 0;
    // The window runs `onHide` when it is hidden again.
    virtual void OpenWindow(std::function<void()> onHide) = 0;
    virtual bool IsActive() const = 0;
};

}  // namespace kinloom
