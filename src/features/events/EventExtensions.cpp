/*
 * Converts the repeating window of a live event into engine dates. The event does the cycle
 * arithmetic itself, and its epoch seconds go through one conversion helper. The forms without a
 * time read the server clock and pass it on to the forms that take one.
 */
#include "features/events/EventExtensions.h"

#include "foundation/config/EventSchema.h"
#include "foundation/util/IntExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

int64_t EventExtensions::FindTheClosestCycle(const sdk::liveops::GameEvent& range, int64_t now) { return range.CycleAt(now); }

engine::DateTime EventExtensions::GetEventStartTime(const sdk::liveops::GameEvent& event, int64_t now) {
    // Before the first start there is no cycle to date: with a start of 1000, a `now` of 999 gives
    // the minimum date and 1000 a real one.
    if (now < event.StartTime) return engine::DateTime::MinValue();
    return EpochToDateTime(event.CycleStartAt(now));
}

engine::DateTime EventExtensions::GetEventEndTime(const sdk::liveops::GameEvent& event, int64_t now) {
    if (now < event.StartTime) return engine::DateTime::MinValue();
    return EpochToDateTime(event.CycleEndAt(now));
}

engine::DateTime EventExtensions::GetEventStartTime(const sdk::liveops::GameEvent& event) {
    return GetEventStartTime(event, ServerNow());
}

engine::DateTime EventExtensions::GetEventEndTime(const sdk::liveops::GameEvent& event) {
    return GetEventEndTime(event, ServerNow());
}

engine::DateTime EventExtensions::EpochToDateTime(int64_t epoch) { return IntExtension::EpochToDateTime(epoch); }

// Read anew on each call, so a start and an end asked for separately can fall in different cycles;
// pass one `now` to both where they must match.
int64_t EventExtensions::ServerNow() { return sdk::liveops::ConfigService::Instance().Clock().UnixNow(); }

const char* EventTypeName(config::EventType type) {
    switch (type) {
    case config::EventType::CalendarEvent: return "CalendarEvent";
    case config::EventType::TownCollectEvent: return "TownCollectEvent";
    default: return "None";
    }
}

}  // namespace kinloom
