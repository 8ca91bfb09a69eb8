/*
 * Picks by event type the three record classes an event's data has to resolve to, and accepts the
 * data only when all three ids do.
 */
#include "features/events/EventValidator.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "features/events/EventExtensions.h"
#include "foundation/config/EventSchema.h"

namespace kinloom {

namespace {
// The records are resolved by id as their own classes: one of another class does not resolve.
template <class Config, class Visuals, class Rewards>
bool HasRecords(const config::EventData& data) {
    return config::Resolve<Config>(data.Config.id) && config::Resolve<Visuals>(data.Visuals.id) &&
           config::Resolve<Rewards>(data.Rewards.id);
}
}  // namespace

// A new event type needs its own case here, or its data is refused by the default branch.
bool EventValidator::IsValid(const config::EventData& data) const {
    switch (data.EventType) {
    case config::EventType::CalendarEvent:
        return HasRecords<config::CalendarConfig, config::CalendarVisuals, config::CalendarRewards>(data);
    case config::EventType::TownCollectEvent:
        return HasRecords<config::TownCollectConfig, config::TownCollectVisuals, config::TownCollectRewards>(data);
    default:
        // EventTypeName answers "None" for a type it has no case for, so a new type is logged
        // under that name until it is added there too.
        engine::Log::Error("Events", engine::Format("Event {0} not defined in EventValidator", EventTypeName(data.EventType)));
        return false;
    }
}

}  // namespace kinloom
