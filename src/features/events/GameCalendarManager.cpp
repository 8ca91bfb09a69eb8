/*
 * Runs a 25-day gift calendar for the active calendar event, from reading the event to paying a
 * gift. InitEvent runs at Initialize and again on each event update: it closes a finished event,
 * resolves the configuration, makes sure a started occurrence has a saved state, and derives the
 * seed of the gifts. A claim takes two stages: a day tap or the premium purchase opens the claim
 * window with a generated gift, and the collect from that window marks the days, pays and reports.
 * Progress lives in the saved event record and is looked up afresh by the queries, so a change
 * made through it lasts only once SaveEventRecord has run. Advertisements, purchases, payment and
 * window steps go through the replaceable functions in _services.
 */
#include "features/events/GameCalendarManager.h"

#include <algorithm>
#include <cstdint>

#include "analytics/AnalyticManager.h"
#include "app/Clock.h"
#include "app/CurrencyExtensions.h"
#include "app/LiveOpsModelExtensions.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "features/events/CalEventClaimView.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/EventDataService.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventPersonalData.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowExtensions.h"
#include "features/events/EventWindowManager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/IntExtension.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/RewardedGate.h"
#include "game/RootServices.h"
#include "platform/NotifManager.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Calendar";
// The amount TryHardcodedFirstReward puts into a gift, before the collect multiplier is applied.
constexpr int kFirstRewardEventCurrency = 3;

// Asks the event service at each call instead of using _event, so callers follow the service even
// between two runs of InitEvent. Null covers both a missing service and no active calendar.
std::shared_ptr<config::LiveGameEvent> ActiveCalendar() {
    auto* events = EventDataService::Get();
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    if (!events || !events->GetActiveEventByType(config::EventType::CalendarEvent, gameEvent)) return nullptr;
    return gameEvent;
}
// A reference into the personal data, so edits are made in place and stay in memory until
// SaveEventRecord.
EventPersonalData& EventRecord() { return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>(); }
// The start of the running cycle, so each repeat of the event is a calendar of its own; none for an event
// listed before its start, which has no occurrence yet.
std::optional<int64_t> CurrentOccurrence(const config::LiveGameEvent& gameEvent) {
    return EventDataService::CurrentOccurrence(gameEvent, EventExtensions::ServerNow());
}
// The game clock reads local wall time; days are counted on UTC dates.
engine::DateTime ToUtc(const engine::DateTime& moment) {
    // The shift can change the date: 01:30 local at an offset of +2 hours becomes 23:30 UTC of the
    // day before. A moment of another kind is only relabelled as UTC, without a shift.
    if (moment.Kind() == engine::DateTimeKind::Local) return (moment - Clock::timezoneOffset()).WithKind(engine::DateTimeKind::Utc);
    return moment.WithKind(engine::DateTimeKind::Utc);
}
bool HasEventCurrency(const std::vector<SimpleGameItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const SimpleGameItem& i) { return i.Type == GameItemType::Event; });
}
// Looked up inside each service call below rather than captured once, so the services can be set
// up before a game manager exists; without one those calls do nothing.
GameManager* Root() { return GameManager::Current(); }
}  // namespace

GameCalendarManager::GameCalendarManager() {
    _services.isRewardedReady = &RootServices::IsRewardedReady;
    _services.showRewarded = &RootServices::ShowRewarded;
    _services.showInfoPopup = &RootServices::ShowInfoPopup;
    _services.buy = &RootServices::Buy;
    _services.pay = &RootServices::Pay;
    _services.setEventCurrency = [](int value) {
        if (GameManager* gm = Root(); gm && gm->CurrencyManager()) gm->CurrencyManager()->SetEventCurrency(value, true);
    };
    _services.resetEventCurrencyAdd = [] {
        if (GameManager* gm = Root(); gm && gm->CurrencyManager()) gm->CurrencyManager()->ResetEventCurrencyAdd(true);
    };
    _services.recordClaimTimestamp = [] {
        if (GameManager* gm = Root(); gm && gm->DailyRewardManager()) gm->DailyRewardManager()->RecordClaimTimestamp();
    };
    _services.rescheduleNotifications = [] {
        if (GameManager* gm = Root(); gm && gm->NotifManager()) gm->NotifManager()->CheckToCancelAndRescheduleLocalNotif();
    };
    _services.analytics = &RootServices::Analytics;
    // The window services start a coroutine and drop its task, so the caller goes on before the
    // window has been found or animated.
    _services.hideCalendarWindow = [this] { HideCalendarWindow().Forget(); };
    _services.showClaimWindow = [this](const std::vector<int>& days, const std::vector<SimpleGameItem>& rewards, bool special) {
        ShowClaimWindow(days, rewards, special).Forget();
    };
    // Reaches only a claim view that is already cached and never makes one; without a view the
    // call does nothing.
    _services.setClaimButtonsInteractable = [this](bool value) {
        if (CalEventClaimView* view = _claimView.Get()) view->SetCollectButtonsInteractable(value);
    };
    _services.animateClaim = [this](int multiplier) { AnimateClaim(multiplier).Forget(); };
}

engine::Random& GameCalendarManager::Random() { return _random ? *_random : engine::Engine::Current().GetRandom(); }

void GameCalendarManager::SaveEventRecord() { PersonalDataManager::Instance().SavePersonalData<EventPersonalData>(); }

void GameCalendarManager::Initialize() {
    if (_isInitialized) {
        engine::Log::Warning(kTag, "Initialize called again; ignored");
        return;
    }
    // Set before the subscription and the first InitEvent, so a nested Initialize call would be
    // ignored instead of subscribing twice.
    _isInitialized = true;
    if (auto* events = EventDataService::Get()) events->OnEventsUpdated.Add(_lifetime, [this] { InitEvent(); });
    InitEvent();
}

// The order matters. TryFinishEvent needs the old saved state, which TryCreateEventState may
// replace because the record keeps one state for the calendar type. SetRngSeed comes last because
// it reads the seed stored in that state.
void GameCalendarManager::InitEvent() {
    TryFinishEvent();
    _event.reset();
    _eventRngSeed = -1;
    auto gameEvent = ActiveCalendar();
    if (!gameEvent) return;
    _event = gameEvent;
    auto data = gameEvent->EventData.Get();
    _config = data ? config::Resolve<config::CalendarConfig>(data->Config.id) : nullptr;
    _rewards = data ? config::Resolve<config::CalendarRewards>(data->Rewards.id) : nullptr;
    ValidateConfig();
    TryCreateEventState();
    SetRngSeed();
}

// Only logs: missing or odd values are kept, and the code that uses them falls back to empty gifts
// or no interval.
void GameCalendarManager::ValidateConfig() const {
    if (!_config) {
        engine::Log::Warning(kTag, "The calendar event has no calendar configuration: no event slots");
    } else if (auto range = _config->SlotIntervalRange.Get(); !range) {
        engine::Log::Warning(kTag, "The calendar configuration has no slot interval range: no event slots");
    } else if (range->Multiple < 1 || range->Min < 1) {
        engine::Log::Warning(kTag, engine::Format("Slot interval range {0}..{1} by {2}: a step below 1 counts as 1, an interval below 1 gives no "
                                                  "event slots",
                                                  range->Min, range->Max, range->Multiple));
    }
    if (!_rewards) {
        engine::Log::Warning(kTag, "The calendar event has no calendar rewards: its day gifts are empty");
        return;
    }
    if (_rewards->Milestones.Get().size() < 3)
        engine::Log::Warning(kTag, engine::Format("The calendar rewards list {0} gift milestones, fewer than three", _rewards->Milestones.Get().size()));
    if (!_rewards->NormalRandomRewards.Get()) engine::Log::Warning(kTag, "The calendar rewards lack the normal generator: those day gifts are empty");
    if (!_rewards->SpecialRandomRewards.Get()) engine::Log::Warning(kTag, "The calendar rewards lack the special generator: those day gifts are empty");
}

// Keeps the saved state only when both the event key and the occurrence match. The ID is the
// occurrence's start as text, so a repeat with the same key but a start of 1700604800 instead of
// 1700000000 gets a new state and loses the old claims.
void GameCalendarManager::TryCreateEventState() {
    if (!_event) return;
    // An event listed before its start has no occurrence yet: its state comes once it starts, so earnings are
    // not wiped when the start arrives.
    auto occurrence = CurrentOccurrence(*_event);
    if (!occurrence) return;
    auto data = _event->EventData.Get();
    const std::string key = data ? data->EventKey : std::string();
    const std::string id = std::to_string(*occurrence);
    EventPersonalData& record = EventRecord();
    if (EventStateData* saved = record.TryGetEventData(config::EventType::CalendarEvent); saved && saved->EventKey == key && saved->ID == id) {
        CalendarEventProgressData* progress = nullptr;
        if (saved->TryGetEventData(progress)) return;
        // A state of this occurrence without readable progress keeps its occurrence (and the balance).
        engine::Log::Warning(kTag, "The calendar state of " + key + " " + id + " holds no progress; it starts afresh");
        // Only the progress is replaced. Key and ID stay, so the next InitEvent recognises the
        // state and does not come to the balance reset below.
        saved->SetAdditionalData(CalendarEventProgressData(Random().Range(1, 999999)));
        SaveEventRecord();
        return;
    }
    // The balance belongs to one occurrence, so it goes to zero before the new state is stored.
    // This is reached only when no saved state matches; running it on every update would wipe what
    // the player earned.
    _services.setEventCurrency(0);
    EventStateData state;
    state.Type = config::EventType::CalendarEvent;
    state.ID = id;
    state.EventKey = key;
    state.SetAdditionalData(CalendarEventProgressData(Random().Range(1, 999999)));
    record.SetEventState(config::EventType::CalendarEvent, std::move(state));
    SaveEventRecord();
}

// Adds the occurrence's start in Unix seconds to the saved seed: 1700000000 plus 500 gives
// 1700000500. Both parts stay fixed during an occurrence, so the gifts do too, across restarts. A
// sum above 2147483647 turns negative in the cast, which is fine for a seed.
void GameCalendarManager::SetRngSeed() {
    _eventRngSeed = -1;
    const auto start = EventStart();
    CalendarEventProgressData* progress = TryGetProgress();
    if (!start || !progress) return;
    // Wrapping on purpose: the seed only has to be the same for the same occurrence.
    const uint32_t sum = static_cast<uint32_t>(start->ToUnixSeconds()) + static_cast<uint32_t>(progress->RngSeed);
    _eventRngSeed = static_cast<int32_t>(sum);
}

// Reports a finished calendar as failed when its last milestone gift was left unclaimed. It works
// on the first finished calendar in the list and ignores finished events of other types.
void GameCalendarManager::TryFinishEvent() {
    auto* events = EventDataService::Get();
    if (!events || !events->HaveFinishedEvents()) return;
    std::shared_ptr<config::EventData> finished;
    for (const auto& e : events->FinishedEvents())
        if (e && e->EventType == config::EventType::CalendarEvent) {
            finished = e;
            break;
        }
    if (!finished) return;
    // Cleared ahead of the checks below, so it happens even when there is nothing to report. The
    // shared pointer in finished keeps the event data usable afterwards.
    events->ClearEventCache(finished->GetId());
    // Read straight from the record, because TryGetEventState returns null once no calendar is
    // active, which is the usual case here.
    EventStateData* state = EventRecord().TryGetEventData(config::EventType::CalendarEvent);
    CalendarEventProgressData* progress = nullptr;
    if (!state || !state->TryGetEventData(progress) || state->EventKey != finished->EventKey) return;
    auto rewards = config::Resolve<config::CalendarRewards>(finished->Rewards.id);
    // An index, not a count: three milestones give 2. The same 2 is assumed when the rewards
    // cannot be resolved or hold no milestone list.
    const int lastMilestone = rewards && rewards->Milestones.ids ? static_cast<int>(rewards->Milestones.Get().size()) - 1 : 2;
    // "Failed" only when the last gift was left unclaimed.
    if (progress->IsGiftClaimed(lastMilestone)) return;
    const int claimed = static_cast<int>(std::count(progress->IsGiftsClaimed.begin(), progress->IsGiftsClaimed.end(), true));
    if (AnalyticFrontEnd* analytics = _services.analytics()) analytics->CalendarEventFailed(state->EventKey, state->ID, claimed);
}

// Ends the guaranteed slot: GetLevelEventSlotCount gives at least one event slot while this flag
// is unset.
void GameCalendarManager::TrySetFirstLevelMedal() {
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress) return;
    progress->FirstLevelMedalLevel = true;
    SaveEventRecord();
}

// Leaves eventKey untouched when the answer is false, so callers must check the result before
// using the key. An event without data yields an empty key.
bool GameCalendarManager::IsEventOngoing(std::string* eventKey) const {
    auto gameEvent = ActiveCalendar();
    if (!gameEvent) return false;
    if (eventKey) {
        auto data = gameEvent->EventData.Get();
        *eventKey = data ? data->EventKey : std::string();
    }
    return true;
}

// The pointer leads into the saved record and is not a copy. Null means no active calendar, no
// saved state or unreadable progress, and callers treat the three alike.
CalendarEventProgressData* GameCalendarManager::TryGetProgress() {
    EventStateData* state = TryGetEventState();
    CalendarEventProgressData* progress = nullptr;
    return state && state->TryGetEventData(progress) ? progress : nullptr;
}

engine::DateTime GameCalendarManager::EventNow() { return Clock::Now(); }

// The start is that of the current occurrence, with its time of day kept; callers that count days
// cut it to the date themselves.
std::optional<engine::DateTime> GameCalendarManager::EventStart() const {
    auto gameEvent = ActiveCalendar();
    if (!gameEvent) return std::nullopt;
    auto occurrence = CurrentOccurrence(*gameEvent);
    if (!occurrence) return std::nullopt;
    return IntExtension::EpochToDateTime(*occurrence).WithKind(engine::DateTimeKind::Utc);
}

// Compares dates only, so the hour at which the event starts does not matter. With a start on 10
// June at 18:00 UTC, 12 June at 03:00 UTC is day 3, although fewer than two full days have passed.
int GameCalendarManager::GetEventDayFromDateTime(const engine::DateTime& moment) const {
    const auto start = EventStart();
    if (!start) return -1;
    const engine::DateTime date = ToUtc(moment).Date();
    for (int day = 1; day <= CalendarLastDay; ++day)
        if (GetDateTimeFromEventDay(*start, day).Date() == date) return day;
    return -1;
}

engine::DateTime GameCalendarManager::CalendarMaxDateTime() const {
    const auto start = EventStart();
    if (!start) return engine::DateTime::MinValue();
    // Lands on the last millisecond of the date after day 25. For a start on 1 June at 18:00,
    // adding 26 days and cutting the time gives 27 June 00:00, and one millisecond less is 26 June
    // 23:59:59.999.
    return start->AddDays(CalendarLastDay + 1).Date().AddTicks(-engine::TimeSpan::kTicksPerMillisecond);
}

// The order of the checks sets the priority: a claimed day stays claimed under premium, and
// premium opens every other day, future ones included, before dates are looked at.
CalendarCalDayState GameCalendarManager::GetCalendarDayState(int day) {
    const auto start = EventStart();
    CalendarEventProgressData* progress = TryGetProgress();
    if (!start || !progress) return CalendarCalDayState::None;
    if (progress->IsCalendarDayClaimed(day)) return CalendarCalDayState::Claimed;
    if (progress->IsPremiumPurchased) return CalendarCalDayState::ClaimableFree;
    const engine::DateTime date = GetDateTimeFromEventDay(*start, day).Date();
    const engine::DateTime now = ToUtc(EventNow());
    // The dates differ here, so comparing with the day's midnight is enough to tell future from
    // past. On 12 June the day of 13 June is locked, and that of 11 June can still be had for an
    // advertisement.
    if (now.Date() != date) return now < date ? CalendarCalDayState::Locked : CalendarCalDayState::ClaimableAds;
    if (!_config || _config->EventFlag != config::CalendarEventFlag::MustClaimPrevious) return CalendarCalDayState::ClaimableFree;
    // Under this flag one missed day holds back today's gift: on day 4 with day 2 open, day 4 is
    // ClaimableLocked while day 2 is ClaimableAds, so claiming day 2 first frees day 4.
    for (int earlier = 1; earlier < day; ++earlier)
        if (!progress->IsCalendarDayClaimed(earlier)) return CalendarCalDayState::ClaimableLocked;
    return CalendarCalDayState::ClaimableFree;
}

CalendarCalClaimState GameCalendarManager::GetCalendarClaimState() {
    const auto start = EventStart();
    if (!start || !TryGetProgress()) return CalendarCalClaimState::Preparing;
    if (ToUtc(EventNow()) < *start) return CalendarCalClaimState::Preparing;
    if (IsAllCalendarDayClaimed()) return CalendarCalClaimState::Finished;
    // Some day is still unclaimed, yet none dated tomorrow or later, so what is left is today's or
    // a missed day and there is nothing to wait for.
    if (!GetNextCalendarClaimDateTime()) return CalendarCalClaimState::Ready;
    // Today is a valid day number here: a time before the start has returned above, and past day
    // 25 there is no next claim date.
    const CalendarCalDayState today = GetCalendarDayState(GetEventToday());
    const bool mustClaimPrevious = _config && _config->EventFlag == config::CalendarEventFlag::MustClaimPrevious;
    // ClaimableLocked counts as ready because an earlier day is open and can be claimed right now.
    if (today == CalendarCalDayState::ClaimableFree || (mustClaimPrevious && today == CalendarCalDayState::ClaimableLocked))
        return CalendarCalClaimState::Ready;
    return CalendarCalClaimState::Cooldown;
}

// Looks for the first open day dated tomorrow or later. Days can be claimed ahead of their date
// after the premium purchase, so the result may lie more than one day away.
std::optional<engine::DateTime> GameCalendarManager::GetNextCalendarClaimDateTime() {
    const auto start = EventStart();
    CalendarEventProgressData* progress = TryGetProgress();
    if (!start || !progress) return std::nullopt;
    // Only dates that hold a gift count: past day 25 there is nothing to wait for.
    const engine::DateTime tomorrow = ToUtc(EventNow()).Date().AddDays(1);
    for (int day = 1; day <= CalendarLastDay; ++day) {
        const engine::DateTime date = GetDateTimeFromEventDay(*start, day).Date();
        if (date >= tomorrow && !progress->IsCalendarDayClaimed(day)) return date;
    }
    return std::nullopt;
}

int GameCalendarManager::GetNextCalendarClaimCooldown() {
    const auto next = GetNextCalendarClaimDateTime();
    if (!next) return -1;
    // The fraction of a second is dropped: at 23:59:58.5 before a midnight claim the result is 1.
    return static_cast<int>((*next - ToUtc(EventNow())).Ticks() / engine::TimeSpan::kTicksPerSecond);
}

bool GameCalendarManager::IsAllCalendarDayClaimed() {
    CalendarEventProgressData* progress = TryGetProgress();
    // Compares the number of entries with 25 instead of testing each day, so it relies on the
    // claimed list holding each day once.
    return progress && progress->ClaimedCalendarDays.size() > static_cast<size_t>(CalendarLastDay - 1);
}

// Tells only that the day is not yet claimed. It ignores dates, premium and earlier days, for
// which GetCalendarDayState is the one to ask.
bool GameCalendarManager::CanClaimCalendar(int day) {
    CalendarEventProgressData* progress = TryGetProgress();
    return progress && !progress->IsCalendarDayClaimed(day);
}

bool GameCalendarManager::IsPremiumPurchased() {
    CalendarEventProgressData* progress = TryGetProgress();
    return progress && progress->IsPremiumPurchased;
}

bool GameCalendarManager::IsTutorialPopupShown() {
    CalendarEventProgressData* progress = TryGetProgress();
    return progress && progress->IsTutorialPopupShown;
}

void GameCalendarManager::SetIsTutorialPopupShown(bool value) {
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress) return;
    progress->IsTutorialPopupShown = value;
    SaveEventRecord();
}

// Ascending, and with future days included, since the premium purchase hands out the whole
// remaining calendar at once.
std::vector<int> GameCalendarManager::GetUnclaimedCalendarDays() {
    std::vector<int> days;
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress) return days;
    for (int day = 1; day <= CalendarLastDay; ++day)
        if (!progress->IsCalendarDayClaimed(day)) days.push_back(day);
    return days;
}

// The gift is generated on demand and not stored. Its seed is the day plus the event seed,
// 1700000505 for day 5 with an event seed of 1700000500, so it does not depend on the order in
// which days are asked for. DoCollectEventReward counts on this when it builds a gift again.
std::vector<SimpleGameItem> GameCalendarManager::GetCalendarReward(int day) {
    if (!_rewards) return {};
    // Days 5, 10, 15, 20 and 25 use the special generator.
    auto generator = day % 5 == 0 ? _rewards->SpecialRandomRewards.Get() : _rewards->NormalRandomRewards.Get();
    if (!generator) return {};
    const int seed = static_cast<int32_t>(static_cast<uint32_t>(day) + static_cast<uint32_t>(_eventRngSeed));
    std::vector<SimpleGameItem> items = LiveOpsModelExtensions::GenerateCurrencyItems(*generator, seed);
    std::string key;
    if (IsEventOngoing(&key)) {
        auto first = std::find_if(items.begin(), items.end(), [](const SimpleGameItem& i) { return i.Type == GameItemType::Event; });
        if (first != items.end()) first->StringTarget = key;
    }
    return items;
}

// Builds each day's gift from its own seed before merging, so a day contributes the same items
// alone or in a group. A day listed twice would count twice.
std::vector<SimpleGameItem> GameCalendarManager::GetCalendarReward(const std::vector<int>& days) {
    std::vector<SimpleGameItem> merged;
    for (int day : days) {
        const std::vector<SimpleGameItem> items = GetCalendarReward(day);
        CurrencyExtensions::Merge(&merged, &items);
    }
    return merged;
}

// The index returned is the position in the milestone list, the same one MarkGiftAsClaimed takes.
// With milestones at 2, 5 and 9, six built and gift 0 claimed, the result is index 1. A null
// milestone is skipped but keeps its position.
std::pair<int, std::optional<std::vector<SimpleGameItem>>> GameCalendarManager::GetClaimableGift() {
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress || !_rewards) return {-1, std::nullopt};
    const int built = progress->GetTownBuiltCount();
    const auto milestones = _rewards->Milestones.Get();
    for (size_t i = 0; i < milestones.size(); ++i) {
        const auto& milestone = milestones[i];
        if (!milestone || built < milestone->Milestone || progress->IsGiftClaimed(static_cast<int>(i))) continue;
        return {static_cast<int>(i), SimpleGameItem::LiveOpsSimpleItemList(milestone->Rewards.Get())};
    }
    return {-1, std::nullopt};
}

// Only records and saves the claim; paying the items from GetClaimableGift is up to the caller.
void GameCalendarManager::MarkGiftAsClaimed(int index) {
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress) return;
    progress->SetIsGiftClaimed(index, true);
    SaveEventRecord();
}

// The active event is checked first, so a state left in the record by an ended calendar is not
// handed out.
EventStateData* GameCalendarManager::TryGetEventState() {
    if (!ActiveCalendar()) return nullptr;
    return EventRecord().TryGetEventData(config::EventType::CalendarEvent);
}

void GameCalendarManager::TryStartEvent() {
    EventStateData* state = TryGetEventState();
    // EventStarted is part of the saved state, so the start is reported once per occurrence and
    // not once per session.
    if (!state || state->EventStarted) return;
    if (AnalyticFrontEnd* analytics = _services.analytics()) analytics->CalendarEventStart(state->EventKey, state->ID);
    state->SetEventStarted();
    SaveEventRecord();
}

// Spreads event slots over levels, one per drawn interval, and carries the leftover to the next
// call. With 10 slots, a carry of 3 and an interval of 4, the total of 13 gives 3 event slots and
// a new carry of 1. The carry is held in memory and is not saved with the progress.
int GameCalendarManager::GetLevelEventSlotCount(int levelSlotCount) {
    // No slots before the occurrence starts: its state, and so the balance, would be made afresh then.
    if (!ActiveCalendar() || !_config || !EventStart()) return 0;
    CalendarEventProgressData* progress = TryGetProgress();
    // At least one slot until TrySetFirstLevelMedal has set the flag; without progress there is no
    // such guarantee.
    const int minimum = progress && !progress->FirstLevelMedalLevel ? 1 : 0;
    auto range = _config->SlotIntervalRange.Get();
    int interval = 0;
    if (range) {
        // A copy, so the corrections do not alter the shared configuration. The step is raised to
        // at least 1, and a range whose maximum lies below its minimum yields the minimum without
        // a draw.
        config::RandomRange safe = *range;
        safe.Multiple = std::max(1, safe.Multiple);
        interval = safe.Max < safe.Min ? safe.Min : safe.Draw(Random());
    }
    // Also keeps the division below from dividing by zero. The carry stays as it was.
    if (interval < 1) return minimum;
    const int total = levelSlotCount + _remainingSlotCount;
    const int count = total / interval;
    _remainingSlotCount = total - count * interval;
    // The guaranteed slot is not charged to the carry: 2 slots at an interval of 5 with no carry
    // give a count of 0, a new carry of 2 and a result of 1.
    return std::max(count, minimum);
}

std::string GameCalendarManager::EventKeyOr(const char* fallback) const {
    std::string key;
    return IsEventOngoing(&key) ? key : std::string(fallback);
}

// Opens the claim window for a tapped day, at once or after an advertisement. Nothing is marked or
// paid here, so a window that is never collected leaves the day open. Locked, ClaimableLocked,
// Claimed and None days ignore the tap.
void GameCalendarManager::OnEventCalendarItemClaim(int day) {
    const bool special = day % 5 == 0;
    std::vector<SimpleGameItem> rewards = GetCalendarReward(day);
    std::vector<int> days{day};
    switch (GetCalendarDayState(day)) {
    case CalendarCalDayState::ClaimableAds: {
        if (!_services.isRewardedReady()) {
            _services.showInfoPopup();
            return;
        }
        const std::string placement = engine::Format("open_prev_{0}_calendar", EventKeyOr("no-event"));
        // The advertisement can outlast the manager. The callback tests this handle before it
        // touches any member.
        auto alive = _lifetime.GetWeak();
        _services.showRewarded(
            placement, [this, alive, rewards, days, special] {
                if (alive.Alive()) DoClaimEventCalDay(rewards, days, special);
            },
            {});
        return;
    }
    case CalendarCalDayState::ClaimableFree:
        DoClaimEventCalDay(rewards, days, special);
        return;
    default:
        return;
    }
}

// Both paths of a tap and the premium purchase end here; rewards is what the window shows and
// later hands back to OnEventCalClaimCollect.
void GameCalendarManager::DoClaimEventCalDay(const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, bool special) {
    _services.hideCalendarWindow();
    _services.showClaimWindow(days, rewards, special);
}

void GameCalendarManager::OnEventCalendarPurchase(const std::string& productId) {
    auto alive = _lifetime.GetWeak();
    _services.buy(productId, PremiumLocation, [this, alive] {
        if (alive.Alive()) OnCalendarEventPurchase();
    });
}

// Offers the gifts of all unclaimed days as one merged gift, then sets the premium flag. The days
// are marked only on collect; until then the flag makes each of them ClaimableFree, so they can
// also be taken one by one.
void GameCalendarManager::OnCalendarEventPurchase() {
    const std::vector<int> days = GetUnclaimedCalendarDays();
    DoClaimEventCalDay(GetCalendarReward(days), days, true);
    GrantPremium();
}

bool GameCalendarManager::IsPremiumProduct(const std::string& productId) const {
    // An empty id is turned away first, so it cannot equal a configured product id that is itself
    // empty.
    if (productId.empty()) return false;
    return productId == (_config ? _config->PremiumPurchase.productId : std::string(PremiumProduct));
}

bool GameCalendarManager::GrantPremium() {
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress) return false;
    progress->IsPremiumPurchased = true;
    SaveEventRecord();
    return true;
}

// A multiplier of 1 or less pays at once as 1. A larger one needs an advertisement first, and both
// ways of not getting its reward turn the buttons back on so the player can still collect the
// plain gift.
void GameCalendarManager::OnEventCalClaimCollect(const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, int multiplier) {
    // Off at the first press, so a second press cannot pay the gift again.
    _services.setClaimButtonsInteractable(false);
    if (multiplier <= 1) {
        DoCollectEventReward(rewards, days, 1);
        return;
    }
    if (!_services.isRewardedReady()) {
        _services.showInfoPopup();
        _services.setClaimButtonsInteractable(true);
        return;
    }
    auto alive = _lifetime.GetWeak();
    // The lists are captured by copy, because the references passed in may be gone by the time the
    // advertisement ends.
    _services.showRewarded(
        DoublePlacement,
        [this, alive, rewards, days, multiplier] {
            if (alive.Alive()) DoCollectEventReward(rewards, days, multiplier);
        },
        [this, alive] {
            if (alive.Alive()) _services.setClaimButtonsInteractable(true);
        });
}

// Guarantees event currency once per progress. A gift that already holds some is left alone and
// does not use up the guarantee. The flag set here is not saved by this method; the save in
// DoCollectEventReward after marking the days covers it.
bool GameCalendarManager::TryHardcodedFirstReward(std::vector<SimpleGameItem>& rewards) {
    if (HasEventCurrency(rewards)) return false;
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress || progress->FirstCalendarMedalReward) return false;
    const SimpleGameItem guaranteed(GameItemType::Event, kFirstRewardEventCurrency);
    // The last item is replaced, not joined, so a gift of three items still has three. An empty
    // gift gets the guaranteed item alone.
    if (rewards.empty()) rewards.push_back(guaranteed);
    else rewards.back() = guaranteed;
    progress->FirstCalendarMedalReward = true;
    return true;
}

bool GameCalendarManager::MarkCalendarDaysClaimed(const std::vector<int>& days) {
    CalendarEventProgressData* progress = TryGetProgress();
    if (!progress) return false;
    bool any = false;
    // The call stands left of the || on purpose: with any first, short-circuiting would stop
    // marking days after the first success.
    for (int day : days) any = progress->SetCalendarDayAsClaimed(day) || any;
    return any;
}

// Takes its lists by value because it trims the days and may rebuild or change the rewards. The
// steps run in a fixed order: drop claimed days, settle the gift, note the payment type, mark,
// pay, save, then animate and report.
void GameCalendarManager::DoCollectEventReward(std::vector<SimpleGameItem> rewards, std::vector<int> days, int multiplier) {
    // A day claimed meanwhile is not paid again.
    const size_t asked = days.size();
    if (CalendarEventProgressData* progress = TryGetProgress())
        std::erase_if(days, [progress](int day) { return progress->IsCalendarDayClaimed(day); });
    if (days.empty()) {
        engine::Log::Warning(kTag, "A collect of days already claimed pays nothing");
        return;
    }
    // The merged gift of several days holds the dropped ones too: pay the gifts of the days left.
    if (days.size() != asked) rewards = GetCalendarReward(days);
    // Done before the multiplication, so a doubled collect doubles the guaranteed currency as
    // well. Merged gifts of several days are left as they are.
    if (days.size() == 1) TryHardcodedFirstReward(rewards);
    const std::vector<SimpleGameItem> final = CurrencyExtensions::Multiply(rewards, multiplier);
    const GameItem item = GameItemExtension::ToGameItem(final);
    // Must be settled before the days are marked, since GetCalendarDayState would answer Claimed
    // afterwards. More than one day is taken to come from the premium purchase.
    PaymentType payment = PaymentType::None;
    if (days.size() > 1) payment = PaymentType::RealCurrency;
    else if (GetCalendarDayState(days.front()) == CalendarCalDayState::ClaimableAds) payment = PaymentType::Ads;
    // Marked before the payout saves, so no save holds the payment without the claim.
    const bool marked = MarkCalendarDaysClaimed(days);
    _services.pay(item);
    _services.resetEventCurrencyAdd();
    if (marked) SaveEventRecord();
    _services.animateClaim(multiplier);
    _services.recordClaimTimestamp();
    _services.rescheduleNotifications();
    std::string id = "no-id";
    if (EventStateData* state = TryGetEventState()) id = state->ID;
    // The reported item already includes the multiplier; the last argument tells that it was
    // raised.
    if (AnalyticFrontEnd* analytics = _services.analytics())
        analytics->CollectCalendarEventGift(EventKeyOr("no_event"), id, days, payment, item, multiplier > 1);
}

// Does nothing for a window that is not active. The hide callback is cleared before the animation
// starts, so closing the calendar to make way for the claim window does not set it off.
engine::Task<> GameCalendarManager::HideCalendarWindow() {
    GameManager* gm = Root();
    engine::Ref<EventWindowManager> windows(gm ? gm->EventWindowManager() : nullptr);
    if (!windows) co_return;
    engine::Task<engine::Ref<CalendarEventWindow>> getting = windows->GetOrCreateWindow<CalendarEventWindow>(
        config::EventType::CalendarEvent, EventWindowExtensions::CalendarEventWindow, engine::CancelToken());
    engine::Ref<CalendarEventWindow> window = co_await getting;
    if (!window || !window->IsActive()) co_return;
    window->ClearHideCallback();
    window->AnimateHide();
}

// Returns the cached view, or asks the window manager for one and caches it; an empty result means
// there was no window manager or no view.
engine::Task<engine::Ref<CalEventClaimView>> GameCalendarManager::GetClaimView() {
    if (_claimView) co_return _claimView;
    GameManager* gm = Root();
    engine::Ref<EventWindowManager> windows(gm ? gm->EventWindowManager() : nullptr);
    if (!windows) co_return engine::Ref<CalEventClaimView>();
    engine::Task<engine::Ref<CalEventClaimView>> getting = windows->GetOrCreateWindow<CalEventClaimView>(
        config::EventType::CalendarEvent, EventWindowExtensions::CalendarRewardWindow, engine::CancelToken());
    engine::Ref<CalEventClaimView> view = co_await getting;
    // Tested again after the wait, since another call may have cached and subscribed a view
    // meanwhile.
    if (view && !_claimView) SubscribeRewardWindow(*view);
    _claimView = view;
    co_return view;
}

// Assigns a single callback, so subscribing the same view again replaces the old one.
void GameCalendarManager::SubscribeRewardWindow(CalEventClaimView& view) {
    auto alive = _lifetime.GetWeak();
    view.CollectCallback = [this, alive](const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, int multiplier) {
        if (alive.Alive()) OnEventCalClaimCollect(rewards, days, multiplier);
    };
}

// Adds handlers instead of assigning them, so it is meant to run once for each window.
void GameCalendarManager::SubscribeEventWindow(CalendarEventWindow& window) {
    auto alive = _lifetime.GetWeak();
    window.PurchaseCallback.Add(window, [this, alive](const std::string& productId) {
        if (alive.Alive()) OnEventCalendarPurchase(productId);
    });
    window.ItemClaimCallback.Add(window, [this, alive](CalendarCalDayItem& item) {
        if (alive.Alive()) OnEventCalendarItemClaim(item.Day());
    });
}

// The lists are taken by value so that the coroutine owns them: its starter does not wait, and
// references could dangle after the first suspension.
engine::Task<> GameCalendarManager::ShowClaimWindow(std::vector<int> days, std::vector<SimpleGameItem> rewards, bool special) {
    engine::Task<engine::Ref<CalEventClaimView>> getting = GetClaimView();
    engine::Ref<CalEventClaimView> view = co_await getting;
    if (!view) {
        engine::Log::Error(kTag, "The claim window could not be made");
        co_return;
    }
    EventWindowManager::BringToFront(*view);
    view->AnimateShow(days, rewards, special, {});
}

engine::Task<> GameCalendarManager::AnimateClaim(int multiplier) {
    engine::Task<engine::Ref<CalEventClaimView>> getting = GetClaimView();
    engine::Ref<CalEventClaimView> view = co_await getting;
    if (!view) co_return;
    // Turned off here as well, because the service that does so at the press skips a view that is
    // not cached, while this one may have just been fetched.
    view->SetCollectButtonsInteractable(false);
    view->AnimateClaimAndHide(multiplier);
}

}  // namespace kinloom
