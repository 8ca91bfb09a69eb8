#pragma once
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Lifetime.h"
#include "features/events/CalendarEventProgressData.h"

namespace kinloom {

struct EventStateData;

// The state of one calendar day.
enum class CalendarCalDayState { None = 0, Locked = 10, ClaimableFree = 20, ClaimableAds = 23, ClaimableLocked = 26, Claimed = 30 };

// The old generation's calendar-event manager, as far as the game core and the main menu use it: whether a
// calendar event runs now, read from the event data service each time (so an events update that ends it is
// seen at once), the running occurrence's progress, its saved state in the event record and its days.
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

    static constexpr int CalendarLastDay = 25;
    // The game clock's now.
    static engine::DateTime EventNow();
    // The running occurrence's start (from its event), or none without a running event.
    std::optional<engine::DateTime> EventStart() const;
    // The day 1..25 whose date is the moment's date; -1 when none or no event runs.
    int GetEventDayFromDateTime(const engine::DateTime& moment) const;
    int GetEventToday() const { return GetEventDayFromDateTime(EventNow()); }
    // The end of the date 25 days after the start; the smallest date without a running event.
    engine::DateTime CalendarMaxDateTime() const;
    CalendarCalDayState GetCalendarDayState(int day);
    bool IsAllCalendarDayClaimed();
    // The running occurrence's saved state, made when the occurrence is first seen; none without an event.
    EventStateData* TryGetEventState();
    // Marks the saved state started (once per occurrence) and saves the event record.
    void TryStartEvent();

    bool IsCalendarOffered() const { return isCalendarOffered; }
    void SetIsCalendarOffered(bool value) { isCalendarOffered = value; }

private:
    void TryCreateEventState();

    bool _isInitialized = false;
    std::optional<CalendarEventProgressData> _progress;
    std::string _progressEventKey;
    bool isCalendarOffered = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
