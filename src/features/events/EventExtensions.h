#pragma once
#include <cstdint>

#include "engine/DateTime.h"

namespace sdk::liveops {
class GameEvent;
}

namespace kinloom {

namespace config {
enum class EventType;
}

// The running cycle of a live event on the live-ops service's server clock, in 64-bit seconds.
struct EventExtensions {
    // 0 without a repeat or before the start; otherwise whole periods since the window's start.
    static int64_t FindTheClosestCycle(const sdk::liveops::GameEvent& range, int64_t now);
    // The start and end of the cycle holding `now`; both the minimum date while `now` is before the start.
    static engine::DateTime GetEventStartTime(const sdk::liveops::GameEvent& event, int64_t now);
    static engine::DateTime GetEventEndTime(const sdk::liveops::GameEvent& event, int64_t now);
    // The same on the server clock.
    static engine::DateTime GetEventStartTime(const sdk::liveops::GameEvent& event);
    static engine::DateTime GetEventEndTime(const sdk::liveops::GameEvent& event);
    static engine::DateTime EpochToDateTime(int64_t epoch);
    static int64_t ServerNow();
};

// "CalendarEvent", "TownCollectEvent" or "None".
const char* EventTypeName(config::EventType type);

}  // namespace kinloom
