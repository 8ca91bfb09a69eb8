#include "features/events/GameCalendarManager.h"

#include "app/Clock.h"
#include "engine/Log.h"
#include "features/events/EventDataService.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"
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
    TryCreateEventState();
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

namespace {
std::shared_ptr<config::LiveGameEvent> ActiveCalendar() {
    auto* events = EventDataService::Get();
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    if (!events || !events->GetActiveEventByType(config::EventType::CalendarEvent, gameEvent)) return nullptr;
    return gameEvent;
}
EventPersonalData& EventRecord() { return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>(); }
void SaveEventRecord() { PersonalDataManager::Instance().SavePersonalData<EventPersonalData>(); }
// The start of the running cycle, so each repeat of the event is a calendar of its own; none for an event
// listed before its start, which has no occurrence yet.
std::optional<int64_t> CurrentOccurrence(const config::LiveGameEvent& gameEvent) {
    return EventDataService::CurrentOccurrence(gameEvent, EventExtensions::ServerNow());
}
}  // namespace

engine::DateTime GameCalendarManager::EventNow() { return Clock::Now(); }

std::optional<engine::DateTime> GameCalendarManager::EventStart() const {
    auto gameEvent = ActiveCalendar();
    if (!gameEvent) return std::nullopt;
    auto occurrence = CurrentOccurrence(*gameEvent);
    if (!occurrence) return std::nullopt;
    return IntExtension::EpochToDateTime(*occurrence);
}

int GameCalendarManager::GetEventDayFromDateTime(const engine::DateTime& moment) const {
    const auto start = EventStart();
    if (!start) return -1;
    for (int day = 1; day <= CalendarLastDay; ++day)
        if (DateTimeExtension::IsSameDay(moment, start->AddDays(day - 1))) return day;
    return -1;
}

engine::DateTime GameCalendarManager::CalendarMaxDateTime() const {
    const auto start = EventStart();
    if (!start) return engine::DateTime::MinValue();
    return start->AddDays(CalendarLastDay + 1).Date().AddTicks(-1);
}

CalendarCalDayState GameCalendarManager::GetCalendarDayState(int day) {
    const auto start = EventStart();
    CalendarEventProgressData* progress = TryGetProgress();
    if (!start || !progress || !TryGetEventState()) return CalendarCalDayState::None;
    if (progress->IsCalendarDayClaimed(day)) return CalendarCalDayState::Claimed;
    if (progress->IsPremiumPurchased) return CalendarCalDayState::ClaimableFree;
    const engine::DateTime date = start->AddDays(day - 1);
    const engine::DateTime now = EventNow();
    if (!DateTimeExtension::IsSameDay(now, date)) return now < date ? CalendarCalDayState::Locked : CalendarCalDayState::ClaimableAds;
    // Only a calendar that must be claimed in order locks today; its flag comes with the calendar's configuration.
    return CalendarCalDayState::ClaimableFree;
}

bool GameCalendarManager::IsAllCalendarDayClaimed() {
    CalendarEventProgressData* progress = TryGetProgress();
    return progress && TryGetEventState() && progress->ClaimedCalendarDays.size() > static_cast<size_t>(CalendarLastDay - 1);
}

EventStateData* GameCalendarManager::TryGetEventState() {
    auto gameEvent = ActiveCalendar();
    if (!gameEvent) return nullptr;
    return EventRecord().TryGetEventData(config::EventType::CalendarEvent);
}

void GameCalendarManager::TryCreateEventState() {
    auto gameEvent = ActiveCalendar();
    if (!gameEvent) return;
    auto occurrence = CurrentOccurrence(*gameEvent);
    if (!occurrence) return;
    auto data = gameEvent->EventData.Get();
    const std::string key = data ? data->EventKey : std::string();
    const std::string id = std::to_string(*occurrence);
    EventPersonalData& record = EventRecord();
    if (const EventStateData* saved = record.TryGetEventData(config::EventType::CalendarEvent); saved && saved->EventKey == key && saved->ID == id)
        return;
    EventStateData state;
    state.ID = id;
    state.EventKey = key;
    record.SetEventState(config::EventType::CalendarEvent, std::move(state));
    SaveEventRecord();
}

void GameCalendarManager::TryStartEvent() {
    EventStateData* state = TryGetEventState();
    if (!state || state->EventStarted) return;
    state->SetEventStarted();
    SaveEventRecord();
}

}  // namespace kinloom
