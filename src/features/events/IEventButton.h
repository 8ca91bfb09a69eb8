#pragma once

namespace kinloom {

namespace config {
struct LiveGameEvent;
}

// The root component of an event button asset: shows the button for an event.
class IEventButton {
public:
    virtual ~IEventButton() = default;
    virtual void SetButton(const config::LiveGameEvent& data) = 0;
};

}  // namespace kinloom
