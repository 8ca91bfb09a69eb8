#pragma once
#include <optional>
#include <string>

#include "engine/Lifetime.h"
#include "features/events/CalendarEventProgressData.h"

namespace kinloom {

// The old generation's calendar-event manager, as far as the game core and the home screen use it: whether a
// calendar event runs now, read from the event data service each time (so an events update that ends it is
// seen at once), and the running occurrence's progress.
class GameCalendarManager {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    bool IsEventOngoing() const { return IsEventOngoing(nullptr); }
    // With the running event's key (its images are named by it).
    bool IsEventOngoing(std::string* eventKey) const;

    // The progress of the calendar state, or none before an occurrence has started one. Kept for the run.
    CalendarEventProgressData* TryGetProgress() { return _progress ? &*_progress : nullptr; }
    // A new occurrence (another event key) starts afresh: no town, and no event currency once the run has
    // seen an earlier one.
    void InitEvent();
    // While the event runs and its progress exists: a level was completed while it ran.
    void TrySetFirstLevelMedal();

private:
    bool _isInitialized = false;
    std::optional<CalendarEventProgressData> _progress;
    std::string _progressEventKey;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
