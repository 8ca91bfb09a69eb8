#include "features/events/GameCalendarManager.h"

#include "engine/Log.h"
#include "features/events/EventDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"

namespace kinloom {

void GameCalendarManager::Initialize() {
    if (_isInitialized) {
        engine::Log::Warning("Calendar", "Initialize called again; ignored");
        return;
    }
    _isInitialized = true;
    if (auto* events = EventDataService::Get()) events->OnEventsUpdated.Add(_lifetime, [this] { InitEvent(); });
    InitEvent();
}

void GameCalendarManager::InitEvent() {
    std::string key;
    if (!IsEventOngoing(&key)) return;
    if (_progress && _progressEventKey == key) return;
    // The progress is not saved yet, so the first occurrence a run sees may well be the one the saved balance
    // was earned in: only another occurrence seen in this run starts the balance at nothing.
    if (_progress)
        if (GameManager* gm = GameManager::Current())
            if (auto* wallet = gm->CurrencyManager()) wallet->SetEventCurrency(0, true);
    _progress.emplace();
    _progressEventKey = key;
}

void GameCalendarManager::TrySetFirstLevelMedal() {
    if (_progress && IsEventOngoing()) _progress->FirstLevelMedalLevel = true;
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
