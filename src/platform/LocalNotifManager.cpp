/*
 * Plans the game's local reminders. Pools of text templates are parsed from JSON, and
 * LocalNotifManager draws one template per pool and hands it to a platform controller. The manager
 * must be initialized first: that fixes the start time the delays count from and lets the
 * controller finish its own setup, which can take several frames. Each reschedule cancels
 * everything and plans again, with the extra schedulers, such as the calendar one, running after
 * the pools on the same controller.
 */
#include "platform/LocalNotifManager.h"

#include "app/Clock.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/task/Awaitables.h"
#include "features/events/EventDataService.h"
#include "features/events/EventExtensions.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/LocalizationMaps.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/LocalizerBase.h"
#include "game/GameManager.h"
#include "sdk/notifications/LocalNotifications.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "LocalNotif";

using sdk::notifications::LocalNotifications;

// A local moment is shifted by the timezone offset: at an offset of +2 hours, 20:00 local becomes
// 18:00 UTC. A moment of any other kind is taken to be UTC already and is only relabelled.
engine::DateTime ToUtc(const engine::DateTime& moment) {
    if (moment.Kind() == engine::DateTimeKind::Local) return (moment - Clock::timezoneOffset()).WithKind(engine::DateTimeKind::Utc);
    return moment.WithKind(engine::DateTimeKind::Utc);
}

// Adds the offset whatever the kind of the input, so callers must pass UTC; a local moment would
// be shifted twice.
engine::DateTime ToLocal(const engine::DateTime& utc) { return (utc + Clock::timezoneOffset()).WithKind(engine::DateTimeKind::Local); }

std::optional<L10NData> TextFromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    L10NData text(engine::json::GetString(j, "id"), engine::json::GetString(j, "default"));
    // Either an id or a default text is enough. With neither there is nothing to show, and the
    // caller skips the template.
    if (text.Id().empty() && text.DefValue().empty()) return std::nullopt;
    return text;
}

}  // namespace

// --- pools ---------------------------------------------------------------------------------------------------

const LocalNotifData& LocalNotifPool::RandomNotifData(engine::Random& random) const {
    // An empty pool has no element to return, so CancelAndReschedule tests for that first. The
    // reference points into the pool's own vector and lasts only while that vector is unchanged.
    return _notifsData[static_cast<size_t>(random.Range(0, static_cast<int>(_notifsData.size())))];
}

std::vector<LocalNotifPool> LocalNotifPool::FromJson(const engine::Json& doc, const std::string& source) {
    std::vector<LocalNotifPool> pools;
    if (!doc.is_object() || !doc.contains("pools") || !doc["pools"].is_array()) {
        engine::Log::Error(kTag, source + ": not a list of pools; no reminders are scheduled");
        return pools;
    }
    for (const engine::Json& p : doc["pools"]) {
        const std::string name = engine::json::GetString(p, "name");
        std::vector<LocalNotifData> notifs;
        for (const engine::Json& n : engine::json::GetArray(p, "notifs")) {
            const std::string notifName = engine::json::GetString(n, "name");
            auto title = TextFromJson(engine::json::GetObject(n, "title"));
            auto body = TextFromJson(engine::json::GetObject(n, "body"));
            // An absent delay becomes nullopt and is rejected below together with a negative one.
            // A delay of 0 passes here.
            auto delay = n.contains("delayInSeconds") ? engine::json::TryInt(n["delayInSeconds"]) : std::nullopt;
            if (!title || !body || !delay || *delay < 0) {
                engine::Log::Error(kTag, source + ": template '" + notifName + "' of pool '" + name +
                                             "' skipped: it needs a title, a body and a delay of 0 or more");
                continue;
            }
            notifs.emplace_back(notifName, std::move(*title), std::move(*body), *delay);
        }
        // The pool is kept even when all its templates were skipped, so an empty pool can reach
        // CancelAndReschedule, which warns and moves on.
        pools.emplace_back(name, std::move(notifs));
    }
    return pools;
}

std::vector<LocalNotifPool> LocalNotifPool::LoadResource(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(kTag, path + " not found; no reminders are scheduled");
        return {};
    }
    return FromText(*text, path);
}

std::vector<LocalNotifPool> LocalNotifPool::FromText(const std::string& text, const std::string& source) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value that is tested next.
    auto doc = engine::Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error(kTag, source + " does not parse; no reminders are scheduled");
        return {};
    }
    return FromJson(doc, source);
}

// --- controllers -------------------------------------------------------------------------------------------

bool BaseLocalNotifController::RefusesInitialize() {
    if (_isInitializing) {
        engine::Log::Error(_logName + " Local Notif: Initialising already!");
        return true;
    }
    if (_isInitialized) {
        _isInitializing = false;
        engine::Log::Error(_logName + " Local Notif: Initialized already!");
        return true;
    }
    return false;
}

bool BaseLocalNotifController::RefusesSchedule() const {
    if (_isInitialized) return false;
    engine::Log::Error(_logName + " Local Notif: Not initialized yet");
    return true;
}

// The flags change before the callback runs, so code called from it can already schedule without
// being refused.
void BaseLocalNotifController::MarkInitialized(const std::function<void()>& onComplete) {
    _isInitialized = true;
    _isInitializing = false;
    if (onComplete) onComplete();
}

void AndroidLocalNotifController::Initialize(std::function<void()> onComplete) {
    if (RefusesInitialize()) return;
    RunInitialize(std::move(onComplete)).Forget();
}

// The callback is taken by value so that it lives in the coroutine's frame across the waits.
// Permission is polled once per frame, and while it is pending _isInitializing stays true, so a
// second Initialize is refused. The channel is registered before MarkInitialized because the
// completion callback may schedule at once and SendNotification names that channel.
engine::Task<> AndroidLocalNotifController::RunInitialize(std::function<void()> onComplete) {
    _isInitializing = true;
    LocalNotifications::Current().RequestPermission();
    while (LocalNotifications::Current().Permission() == sdk::notifications::PermissionStatus::Pending) co_await engine::NextFrame();
    // Registered whatever the player answered: whether a notification shows is the platform's call.
    LocalNotifications::Current().RegisterChannel({kChannelId, "Default Channel", "Default notifications", 3});
    MarkInitialized(onComplete);
}

void AndroidLocalNotifController::ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) {
    if (RefusesSchedule()) return;
    LocalNotifications::Current().SendNotification({title, body, _smallIconId, _largeIconId, fireTime}, kChannelId);
    engine::Log::Info(engine::Format("ANDROID LOCAL NOTIF: SCHEDULE NOTIFICATION WITH TITLE = '{0}' AND BODY = '{1} AT {2}", title, body,
                                     fireTime.ToIso8601()));
}

// Clears both the notifications still waiting to fire and those already displayed.
void AndroidLocalNotifController::CancelAllNotifications() {
    auto& device = LocalNotifications::Current();
    device.CancelAllScheduled();
    device.CancelAllDisplayed();
}

void EditorLocalNotifController::Initialize(std::function<void()> onComplete) {
    if (RefusesInitialize()) return;
    MarkInitialized(onComplete);
}

void EditorLocalNotifController::ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) {
    if (RefusesSchedule()) return;
    engine::Log::Info(engine::Format("EDITOR LOCAL NOTIF: SCHEDULE NOTIFICATION WITH TITLE = '{0}' AND BODY = '{1} AT {2}", title, body,
                                     fireTime.ToIso8601()));
}

void EditorLocalNotifController::CancelAllNotifications() { engine::Log::Info("Editor Local Notif: Cancel All"); }

void iOSLocalNotifController::Initialize(std::function<void()> onComplete) {
    if (RefusesInitialize()) return;
    MarkInitialized(onComplete);
}

// Called only for its error log before initialization; the result is not needed, as nothing is
// scheduled either way.
void iOSLocalNotifController::ScheduleNotification(const std::string&, const std::string&, engine::DateTime) { RefusesSchedule(); }

// --- calendar reminders ------------------------------------------------------------------------------------

void CNYLocalNotifScheduler::RunScheduler(BaseLocalNotifController& controller) {
    // The game root's manager is looked up on each run and not stored, so a scheduler built before
    // the game root exists can still find it later.
    GameCalendarManager* manager = _cnyManager;
    if (!manager)
        if (GameManager* gm = GameManager::Current()) manager = gm->CalendarManager();
    auto* events = EventDataService::Get();
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    if (!manager || !events || !events->GetActiveEventByType(config::EventType::CalendarEvent, gameEvent) || !gameEvent) return;
    auto data = gameEvent->EventData.Get();
    auto calendar = data ? config::Resolve<config::CalendarConfig>(data->Config.id) : nullptr;
    if (!calendar) return;
    auto map = calendar->LocalizationMap.Get();
    // Succeeds only when both texts are found. The title may already be written when the body is
    // missing, so the outputs are usable only after a true result.
    auto texts = [&map](const char* titleKey, const char* bodyKey, std::string& title, std::string& body) {
        return map && LocalizationMaps::TryGetEntry(*map, StringHash(titleKey), title) &&
               LocalizationMaps::TryGetEntry(*map, StringHash(bodyKey), body);
    };

    // The reminders come at 18:00 of the player's own day; which event day a moment belongs to is the
    // calendar's reckoning (UTC dates), so each one is checked against the day current when it fires.
    const engine::DateTime now = ToLocal(ToUtc(GameCalendarManager::EventNow()));
    const auto start = manager->EventStart();
    if (!start) return;
    const engine::DateTime first = ToLocal(manager->GetDateTimeFromEventDay(*start, 1));
    // Counting starts from today, or from the first event day if that is later. At 20:00 on 10 May
    // in a running event, base is 18:00 on 10 May. If the event starts on 15 May, base is 18:00 on
    // 15 May.
    const engine::DateTime base = (now > first ? now : first).Date().AddHours(18);
    const engine::DateTime last = ToLocal(manager->CalendarMaxDateTime());
    // The count is a window of days, not a number of reminders: a skipped day is not made up for.
    // With a count of 3 and now at 20:00 on 10 May, the 10 May slot has passed, leaving at most 11
    // and 12 May.
    for (int i = 0; i < _cnyGiftScheduleCount; ++i) {
        const engine::DateTime t = base.AddDays(i);
        const int day = manager->GetEventDayFromDateTime(t);
        std::string title, body;
        // The tests run left to right, so a negative day is dropped before it is used to look up a
        // day state.
        if (t <= now || t > last || day < 0 || manager->GetCalendarDayState(day) == CalendarCalDayState::Claimed) continue;
        if (!texts("event_ongoing.title", "event_ongoing.desc", title, body)) continue;
        controller.ScheduleNotification(title, body, t);
    }

    // Only when it comes before the event ends: an event ending earlier that day has nothing left to remind of.
    const engine::DateTime end = ToLocal(ToUtc(EventExtensions::GetEventEndTime(*gameEvent)));
    const engine::DateTime t = end.Date().AddHours(18);
    std::string title, body;
    // Both comparisons are strict. An event ending at 20:00 gets its reminder at 18:00 that day if
    // that is still ahead, while one ending at 18:00 or at noon gets none.
    if (now < t && t < end && texts("event_end.title", "event_end.desc", title, body)) controller.ScheduleNotification(title, body, t);
}

// --- manager -----------------------------------------------------------------------------------------------

LocalNotifManager::LocalNotifManager() = default;
LocalNotifManager::~LocalNotifManager() = default;

// The controller must be assigned before the first call. The start time is taken even without one,
// and since a set time makes later calls return at once, a controller added afterwards would not
// be started from here.
void LocalNotifManager::Initialize() {
    if (_initializeDatetime != engine::DateTime::MinValue()) return;
    _initializeDatetime = engine::Clock::Game().Now();
    if (!_androidController) return;
    _androidController->Initialize([this] { InitializedCallback.Invoke(); });
}

std::string LocalNotifManager::Translate(const L10NData& text) const {
    return _localizer ? text.GetTranslateValue(*_localizer) : text.GetRunningTranslateValue();
}

void LocalNotifManager::CancelAndReschedule() {
    if (!_androidController) {
        engine::Log::Error("Local notif: controller not found!");
        return;
    }
    if (!_androidController->IsInitialized()) {
        engine::Log::Error("Local notif: controller has not initialized yet, try again later!");
        return;
    }
    // Held in a local until the method returns, so it spans the cancel and every schedule call
    // below.
    auto hold = LocalNotifications::Current().HoldSaves();
    _androidController->CancelAllNotifications();
    const engine::DateTime now = engine::Clock::Game().Now();
    engine::Random& random = _random ? *_random : engine::Engine::Current().GetRandom();
    for (const LocalNotifPool& pool : _notifPools) {
        if (pool.NotifsData().empty()) {
            engine::Log::Warning(kTag, "Pool '" + pool.Name() + "' has no templates; skipped");
            continue;
        }
        const LocalNotifData& notif = pool.RandomNotifData(random);
        // The delay counts from the start time, not from this call. With a start at 12:00 and a
        // delay of 3600 seconds, a reschedule at 12:30 still plans 13:00, and one at 13:00 or
        // later plans nothing for that draw.
        const engine::DateTime fireTime = _initializeDatetime.AddSeconds(notif.DelayInSeconds());
        if (fireTime <= now) continue;
        _androidController->ScheduleNotification(Translate(notif.TitleL10N()), Translate(notif.BodyL10N()), fireTime);
    }
    for (const auto& scheduler : _extraSchedulers)
        if (scheduler) scheduler->RunScheduler(*_androidController);
}

}  // namespace kinloom
