#pragma once
#include <string>

#include "engine/Lifetime.h"

namespace kinloom {

// The old generation's calendar-event manager, as far as the game core uses it: whether a calendar event
// runs now, read from the event data service each time (so an events update that ends it is seen at once).
class GameCalendarManager {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    bool IsEventOngoing() const { return IsEventOngoing(nullptr); }
    // With the running event's key (its images are named by it).
    bool IsEventOngoing(std::string* eventKey) const;

private:
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
