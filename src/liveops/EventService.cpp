/*
 * Owns the one adapter that receives reports, an EventAdapter until another is set.
 */
#include "liveops/EventService.h"

#include "engine/Log.h"
#include "liveops/EventAdapter.h"

namespace kinloom {

EventService::EventService() : adapter_(std::make_unique<EventAdapter>()) {}
EventService::~EventService() = default;

void EventService::OverrideAdapter(std::unique_ptr<IEventAdapter> eventAdapter) {
    // Reports always have somewhere to go.
    if (!eventAdapter) {
        engine::Log::Warning("[LiveOps System] An empty event adapter is ignored");
        return;
    }
    // The previous adapter is destroyed here, so no pointer to it may be kept across this call.
    adapter_ = std::move(eventAdapter);
}

}  // namespace kinloom
