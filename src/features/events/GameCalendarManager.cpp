#include "features/events/GameCalendarManager.h"

#include "engine/Log.h"
#include "features/events/EventDataService.h"

namespace kinloom {

void GameCalendarManager::Initialize() {
    if (_isInitialized) {
        engine::Log::Warning("Calendar", "Initialize called again; ignored");
        return;
    }
    _isInitialized = true;
}

bool GameCalendarManager::IsEventOngoing(std::string* eventKey) const {
    auto* events = EventDataService::Get();
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    if (!events || !events->GetActiveEventByType(config::EventType::CalendarEvent, gameEvent)) return false;
    if (eventKey) {
        auto data = gameEvent->EventData.Get();
        *eventKey = data ? data->EventKey : std::string();
    }
    return true;
}

}  // namespace kinloom
