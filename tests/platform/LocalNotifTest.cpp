/*
 * Covers local notifications from the template pools down to the simulated device, then push
 * messages, then the reminders of a calendar event. The manager draws one template per pool and
 * hands it to a controller; the Android one passes it on to the device, which keeps a schedule
 * file the tests read back. The calendar tests replace that controller with a recorder and look at
 * the fire times a scheduler asks for. Time comes from the fixture's clock, and initialization
 * needs frames to be stepped before anything can be scheduled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "features/events/EventDataService.h"
#include "features/events/EventFixture.h"
#include "features/events/EventPersonalData.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/LocalizationMaps.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/LocalizerService.h"
#include "platform/LocalNotifManager.h"
#include "platform/NotifManager.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/PushMessaging.h"
#include "sdk/publisher/PublisherCore.h"
#include "support/FileText.h"
#include "support/InTimeZone.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

using sdk::notifications::LocalNotifications;

// The local ticks the device is given for a UTC moment.
int64_t LocalTicks(int64_t epoch) { return engine::DateTime::FromUnixSeconds(epoch).Ticks() + Clock::timezoneOffset().Ticks(); }

// The ticks are in the player's local time, as the device receives them, so they are compared with
// LocalTicks and not with a plain UTC moment.
struct Sent {
    std::string title, body;
    int64_t ticks;
};

// Counts as initialized from its construction, so a scheduler can use it at once. Its Initialize
// does nothing and drops the callback, so no test may wait on that callback.
class RecordingController : public BaseLocalNotifController {
public:
    RecordingController() : BaseLocalNotifController("Test") { _isInitialized = true; }
    void Initialize(std::function<void()>) override {}
    void ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) override {
        sent.push_back({title, body, fireTime.Ticks()});
    }
    void CancelAllNotifications() override { sent.clear(); }
    std::vector<Sent> sent;
};

// Opens the initialising flag, which only a running initialisation sets.
template <class C>
class Opened : public C {
public:
    // The base depends on a template parameter, so the member has to be reached through this->.
    void SetInitializing() { this->_isInitializing = true; }
};

// Builds four pools: three with two templates each and one with none. Templates in the same pool
// share a delay, so the random draw changes the text but never the fire time. Only the day1 titles
// carry a text id; the others have an empty id and keep their default in any language.
Json Pools() {
    auto text = [](const std::string& id, const std::string& def) { return Json{{"id", id}, {"default", def}}; };
    auto notif = [&](const std::string& name, const std::string& titleId, int delay) {
        return Json{{"name", name}, {"delayInSeconds", delay}, {"title", text(titleId, name + " title")}, {"body", text("", name + " body")}};
    };
    // Json::array is spelled out because nlohmann reads a braced list of pairs that start with a
    // string as an object.
    return Json{{"pools", Json::array({
                              {{"name", "soon"}, {"notifs", Json::array({notif("soon_a", "", 60), notif("soon_b", "", 60)})}},
                              {{"name", "day1"}, {"notifs", Json::array({notif("day1_tree", "notif.day1_tree.title", 86400),
                                                                         notif("day1_puzzle", "notif.day1_puzzle.title", 86400)})}},
                              {{"name", "empty"}, {"notifs", Json::array()}},
                              {{"name", "day3"}, {"notifs", Json::array({notif("day3_a", "", 259200), notif("day3_b", "", 259200)})}},
                          })}};
}

class LocalNotifTest : public EventEngineTest {
protected:
    LocalNotifications& Device() { return LocalNotifications::Current(); }
    // Fills in by hand the controller, the pools and the random source. The manager keeps a plain
    // pointer to the fixture's random, so it must not outlive the fixture; tests hold it in a
    // local.
    std::unique_ptr<LocalNotifManager> MakeManager() {
        auto m = std::make_unique<LocalNotifManager>();
        m->_androidController = std::make_unique<AndroidLocalNotifController>("small", "large");
        m->_notifPools = LocalNotifPool::FromJson(Pools(), "fixture");
        m->_random = &random;
        return m;
    }
    static Json ScheduleFile() {
        return Json::parse(testsupport::ReadFile(engine::DataFolder::Path() / "notifications" / "scheduled.json"));
    }
    // A fixed seed, so the draws are the same in every run of the tests.
    engine::Random random{11};
};

// Hides the concrete controller type behind two functions, so a single loop can run all three
// controllers through the same checks.
struct ControllerCase {
    const char* name;
    std::function<std::unique_ptr<BaseLocalNotifController>()> make;
    std::function<void(BaseLocalNotifController&)> setInitializing;
};
template <class C>
ControllerCase CaseOf(const char* name) {
    // The downcast holds only for a controller made by the same case, since make builds exactly
    // the Opened<C> that the second function casts to.
    return {name, [] { return std::make_unique<Opened<C>>(); },
            [](BaseLocalNotifController& c) { static_cast<Opened<C>&>(c).SetInitializing(); }};
}

TEST_F(LocalNotifTest, ControllersRefuseWithTheirOwnTexts) {
    using Case = ControllerCase;
    const Case cases[] = {CaseOf<AndroidLocalNotifController>("Android"), CaseOf<EditorLocalNotifController>("Editor"),
                          CaseOf<iOSLocalNotifController>("iOS")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = std::string(c.name) + " Local Notif: ";
        // The capture is new for each controller, so the counts of one below do not include the
        // errors of the controller before it.
        engine::LogCapture log;
        auto early = c.make();
        early->ScheduleNotification("t", "b", engine::DateTime::FromUnixSeconds(kStart + 60));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, prefix + "Not initialized yet"), 1);

        auto running = c.make();
        // The flag is set by hand because no initialization is really under way. The refused call
        // must not run its callback either: completed stays 0 here, and the total at the end is 1,
        // from the one Initialize that succeeded.
        c.setInitializing(*running);
        int completed = 0;
        running->Initialize([&] { ++completed; });
        EXPECT_EQ(log.Count(engine::LogLevel::Error, prefix + "Initialising already!"), 1);
        EXPECT_FALSE(running->IsInitialized());

        auto done = c.make();
        done->Initialize([&] { ++completed; });
        ASSERT_TRUE(StepUntil([&] { return done->IsInitialized(); }, 10));
        done->Initialize([&] { ++completed; });
        EXPECT_EQ(log.Count(engine::LogLevel::Error, prefix + "Initialized already!"), 1);
        EXPECT_EQ(completed, 1);
    }
    EXPECT_TRUE(Device().Scheduled().empty()) << "only the phone controller reaches the device, and it was never ready";

    engine::LogCapture log;
    // Two different refusals: a manager with no controller at all, then one whose controller
    // exists but was never initialized. Each logs its own error.
    LocalNotifManager none;
    none.CancelAndReschedule();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Local notif: controller not found!"), 1);
    auto early = MakeManager();
    early->CancelAndReschedule();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Local notif: controller has not initialized yet, try again later!"), 1);
}

TEST_F(LocalNotifTest, ADeniedPermissionStillRegistersTheChannelAndSends) {
    // The answer is a refusal and comes late, so the test can look at the manager while the
    // permission is still pending and again after it was denied.
    sdk::SdkSettings::Current().SetSection("notifications", {{"permission", {{"fail", true}, {"delay", 100}}}});
    auto manager = MakeManager();
    int raised = 0;
    manager->InitializedCallback.Add(*manager, [&] { ++raised; });
    manager->Initialize();
    Step(2);
    EXPECT_EQ(Device().Permission(), sdk::notifications::PermissionStatus::Pending);
    EXPECT_FALSE(manager->IsInitialized()) << "waits for the answer frame by frame";
    // A denied permission still ends the initialization; otherwise this wait would run out and
    // nothing could be scheduled.
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }, 30));
    EXPECT_EQ(Device().Permission(), sdk::notifications::PermissionStatus::Denied);
    ASSERT_EQ(Device().Channels().size(), 1u);
    const auto& channel = Device().Channels()[0];
    EXPECT_EQ(channel.id, "default_channel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Default notifications");
    EXPECT_EQ(channel.importance, 3);
    // The callback is raised once, although the manager went through several frames of waiting.
    EXPECT_EQ(raised, 1);
    manager->CancelAndReschedule();
    ASSERT_FALSE(Device().Scheduled().empty());
    // The icon names are the ones MakeManager gave the Android controller.
    EXPECT_EQ(Device().Scheduled()[0].notification.smallIcon, "small");
    EXPECT_EQ(Device().Scheduled()[0].notification.largeIcon, "large");
}

// A reschedule cancels everything and schedules each pool again: the file is written once for all of it, and
// not at all when it would come out as it already is.
TEST_F(LocalNotifTest, ARescheduleWritesTheScheduleOnceAndNothingWhenItIsUnchanged) {
    auto manager = MakeManager();
    manager->Initialize();
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }, 10));
    int writes = 0;
    engine::files::SetDiskHookForTests([&](engine::files::DiskStep step, const std::filesystem::path& path) {
        // Only the rename onto the schedule file is counted, so one finished write counts once,
        // whatever other disk steps it takes. Returning 0 lets the step go ahead.
        if (step == engine::files::DiskStep::Rename && path.filename() == LocalNotifications::kFile) ++writes;
        return 0;
    });
    struct Case {
        const char* when;
        int hoursOn;
        int writes;
        size_t scheduled;
    };
    // Three notifications come from four pools because the empty one gives none. 24 * 8 hours is
    // eight days, past the longest delay of three, so nothing is left to schedule: the file is
    // written once to become empty, and the repeat finds it empty already and writes nothing.
    for (const Case& c : {Case{"a first reschedule", 0, 1, 3}, Case{"again, each pool drawn afresh", 0, 1, 3},
                          Case{"every pool past", 24 * 8, 1, 0}, Case{"every pool past, again", 0, 0, 0}}) {
        // The hours add to the clock as it stands, so the last case, with 0, is still eight days
        // on.
        clock.Set(clock.Now().AddHours(c.hoursOn));
        writes = 0;
        manager->CancelAndReschedule();
        EXPECT_EQ(writes, c.writes) << c.when;
        EXPECT_EQ(Device().Scheduled().size(), c.scheduled) << c.when;
        EXPECT_EQ(ScheduleFile()["scheduled"].size(), c.scheduled) << c.when << ": the file holds what was scheduled";
    }
    // The hook refers to a local counter, so it has to be removed before the test returns.
    engine::files::SetDiskHookForTests({});
}

// Fire times count from the start of the notifications in this run, not from the reschedule.
TEST_F(LocalNotifTest, RescheduleKeepsTheRunsFireTimesWithFreshPicksAndDropsThePastOnes) {
    // Declared before the manager, which keeps a pointer to it, so it is destroyed after the
    // manager.
    LocalizerService localizer(nullptr, nullptr);
    localizer.SetActiveLanguageValue(Language::French);
    auto manager = MakeManager();
    manager->_localizer = &localizer;
    // Reschedules as soon as the manager is ready, so the schedule already exists when the wait
    // below ends.
    manager->InitializedCallback.Add(*manager, [&] { manager->CancelAndReschedule(); });
    engine::LogCapture log;
    manager->Initialize();
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }, 10));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Pool 'empty' has no templates; skipped"), 1);

    const int64_t start = manager->InitializeDatetime().Ticks();
    // Gives each scheduled fire time as whole seconds since the manager's start, which makes the
    // pools' delays directly visible.
    auto fireTimes = [&] {
        std::vector<int64_t> out;
        for (const auto& e : Device().Scheduled()) out.push_back((e.notification.fireTime.Ticks() - start) / engine::TimeSpan::kTicksPerSecond);
        return out;
    };
    EXPECT_EQ(fireTimes(), (std::vector<int64_t>{60, 86400, 259200}));
    const std::string day1 = Device().Scheduled()[1].notification.title;
    // Either title may be drawn, but both must be in French, since the day1 templates have text
    // ids. An English default here would mean the localizer was not asked.
    EXPECT_TRUE(day1 == "Votre arbre généalogique vous attend" || day1 == "Un nouveau casse-tête pour aujourd'hui") << day1;
    EXPECT_EQ(ScheduleFile()["scheduled"].size(), 3u);

    // Two hours on, a few reschedules: the first pool's time has passed, the others keep theirs.
    clock.Set(clock.Now().AddHours(2));
    // The device sees the new time only when a frame runs. Two hours is 7200 seconds, so the
    // notification due at 60 fires here, before the first reschedule.
    Step();
    std::set<std::string> titles;
    // Twelve draws make it very unlikely to see only one of the two titles, about 1 in 2048 for
    // even draws, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 12; ++i) {
        manager->CancelAndReschedule();
        EXPECT_EQ(fireTimes(), (std::vector<int64_t>{86400, 259200}));
        // Index 1 is now the day3 pool. With the first pool gone, day1 has moved up to index 0.
        titles.insert(Device().Scheduled()[1].notification.title);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"day3_a title", "day3_b title"})) << "each reschedule draws again";
    EXPECT_TRUE(Device().Displayed().empty()) << "the fired one was cancelled with the rest";
    const Json file = ScheduleFile();
    EXPECT_EQ(file["scheduled"].size(), 2u);
    EXPECT_EQ(file["displayed"].size(), 0u);

    // A second start in the same run changes nothing.
    manager->Initialize();
    EXPECT_EQ(manager->InitializeDatetime().Ticks(), start);
}

TEST_F(LocalNotifTest, BadTemplatesAndFilesAreSkippedAndLogged) {
    engine::LogCapture log;
    // Three templates are bad: a negative delay, no title, and a title with neither id nor text.
    // The good one shows that a default without an id is enough for a title, and an id without a
    // default is enough for a body.
    const Json doc = Json::parse(R"({"pools": [{"name": "p", "notifs": [
        {"name": "negative", "delayInSeconds": -5, "title": {"default": "t"}, "body": {"default": "b"}},
        {"name": "untitled", "delayInSeconds": 5, "body": {"default": "b"}},
        {"name": "blank", "delayInSeconds": 5, "title": {"id": "", "default": ""}, "body": {"default": "b"}},
        {"name": "good", "delayInSeconds": 5, "title": {"default": "t"}, "body": {"id": "notif.x.body"}}]}]})");
    auto pools = LocalNotifPool::FromJson(doc, "fixture");
    ASSERT_EQ(pools.size(), 1u);
    ASSERT_EQ(pools[0].NotifsData().size(), 1u);
    EXPECT_EQ(pools[0].NotifsData()[0].Name(), "good");
    // The quotes are part of the searched text, so the whole name must match, and each bad
    // template must be reported exactly once.
    for (const char* name : {"'negative'", "'untitled'", "'blank'"}) EXPECT_EQ(log.Count(engine::LogLevel::Error, name), 1) << name;

    // A document that is not an object, a resource that does not exist and text cut off in the
    // middle all give an empty list, so a caller needs no separate failure path.
    EXPECT_TRUE(LocalNotifPool::FromJson(Json::array(), "fixture").empty());
    EXPECT_TRUE(LocalNotifPool::LoadResource("Config/no_such_pools.json").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a list of pools"), 1);
    EXPECT_TRUE(LocalNotifPool::FromText(R"({"pools": [{"name": "p",)", "broken").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken does not parse"), 1);

    // The shipped pools: three, with their delays.
    auto shipped = LocalNotifPool::LoadResource();
    // The loop below indexes up to 2, so a different count has to stop the test here.
    ASSERT_EQ(shipped.size(), 3u);
    const std::pair<const char*, int> expected[] = {{"day1", 86400}, {"day3", 259200}, {"day7", 604800}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shipped[i].Name(), expected[i].first);
        // At least two templates, so that a reschedule can pick another text for the same day.
        EXPECT_GE(shipped[i].NotifsData().size(), 2u);
        for (const auto& n : shipped[i].NotifsData()) EXPECT_EQ(n.DelayInSeconds(), expected[i].second) << n.Name();
    }
}

TEST_F(LocalNotifTest, PushMessagesAreLoggedWithTheirSenderAndTokensNever) {
    // NotifManager takes over the manager and with it the path for local notifications; this test
    // looks only at its push side.
    NotifManager notif(MakeManager());
    engine::LogCapture log;
    notif.Initialize();
    auto& push = sdk::notifications::PushMessaging::Current();
    push.ReceiveMessage({"sender-42", "hi", "there"});
    EXPECT_EQ(log.Count("sender-42"), 0) << "not before the publisher's core is up";
    sdk::PublisherCore::Current().Initialize();
    ASSERT_TRUE(StepUntil([] { return sdk::PublisherCore::Current().IsInitialized(); }, 10));
    push.ReceiveToken("secret-token-123");
    push.ReceiveMessage({"sender-42", "hi", "there"});
    // Only the second message is logged. The one sent before the core was up is neither logged at
    // the time nor repeated later, or the count would be 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "sender-42"), 1);
    EXPECT_EQ(log.Count("secret-token-123"), 0);
    notif.Initialize();
    push.ReceiveMessage({"sender-43", "", ""});
    EXPECT_EQ(log.Count("sender-43"), 1) << "subscribed once";
}

// --- calendar reminders ------------------------------------------------------------------------------------------

constexpr int64_t kHour = 3600;

// Builds the chain a reminder text is found through: the calendar config names a map, the map
// lists entry ids, and each entry holds a text key and its text. Without the end texts, both the
// entries and their ids in the map are left out, so the map never refers to a missing entry.
Json CalendarModels(int64_t finish, bool endTexts = true, const std::string& ongoingTitle = "Gift waiting") {
    Json entries = Json::array({{{"id", "e1"}, {"ID", "event_ongoing.title"}, {"Localization", ongoingTitle}},
                                {{"id", "e2"}, {"ID", "event_ongoing.desc"}, {"Localization", "Claim it"}}});
    Json map = Json::array({"e1", "e2"});
    if (endTexts) {
        entries.push_back({{"id", "e3"}, {"ID", "event_end.title"}, {"Localization", "Ends tonight"}});
        entries.push_back({{"id", "e4"}, {"ID", "event_end.desc"}, {"Localization", "Last chance"}});
        map.push_back("e3");
        map.push_back("e4");
    }
    return Json{{"EventData", Json::array({CalendarData("cny", "cny")})},
                {"LiveGameEvent", Json::array({LiveEvent("cny_event", "cny", kStart, finish)})},
                {"CalendarConfig", Json::array({{{"id", "cal_cfg"}, {"Name", "c"}, {"LocalizationMap", "texts"}}})},
                {"LocalizationMap", Json::array({{{"id", "texts"}, {"Map", map}}})},
                {"LocalizationEntry", entries}};
}

class CalendarReminderTest : public LocalNotifTest {
protected:
    // The order matters: the event can be resolved only after the models are loaded, and the
    // calendar is initialized after the service has its active events. With running false the
    // event is still in the models but not active.
    void Begin(Json models, bool running = true) {
        LoadModels(std::move(models));
        auto service = std::make_shared<EventDataService>();
        EventDataService::Install(service);
        std::vector<std::shared_ptr<config::LiveGameEvent>> list;
        if (running) list.push_back(config::Resolve<config::LiveGameEvent>("cny_event"));
        service->SetActiveEvents(list);
        calendar = std::make_unique<GameCalendarManager>();
        calendar->Initialize();
    }
    // Hours since the start of the event's first day, for each reminder sent.
    std::vector<int64_t> Run() {
        // Nothing else empties the recorder between runs, so it is cleared here and each result
        // holds only its own reminders.
        controller.sent.clear();
        CNYLocalNotifScheduler scheduler(calendar.get());
        scheduler.RunScheduler(controller);
        std::vector<int64_t> hours;
        // Both sides are in local time, so the zone offset cancels out and the result counts hours
        // from the event's start.
        for (const auto& s : controller.sent) hours.push_back((s.ticks - LocalTicks(kStart)) / engine::TimeSpan::kTicksPerHour);
        return hours;
    }
    // Days count from 1, as in H below: OnDay(3, 10) is two days and ten hours after the start,
    // and H(3, 18) is 2 * 24 + 18 = 66.
    void OnDay(int day, int64_t hour) { At(kStart + (day - 1) * kDay + hour * kHour); }
    static int64_t H(int day, int64_t hour) { return (day - 1) * 24 + hour; }

    std::unique_ptr<GameCalendarManager> calendar;
    RecordingController controller;
};

// A 25-day event ending at 23:00 of its last day.
constexpr int64_t kEndsAt23 = kStart + 24 * kDay + 23 * kHour;

TEST_F(CalendarReminderTest, DailyRemindersAtSixForTheNextUnclaimedDaysAndTheEndReminder) {
    Begin(CalendarModels(kEndsAt23));
    OnDay(1, 17);
    // Days 1 to 3 at 18:00, then the end reminder on day 25, hour 594. It is sent along with the
    // daily ones, however far off the end is.
    EXPECT_EQ(Run(), (std::vector<int64_t>{H(1, 18), H(2, 18), H(3, 18), H(25, 18)}));
    EXPECT_EQ(controller.sent[0].title, "Gift waiting");
    EXPECT_EQ(controller.sent[0].body, "Claim it");
    EXPECT_EQ(controller.sent[3].title, "Ends tonight");
    EXPECT_EQ(controller.sent[3].body, "Last chance");
    OnDay(1, 19);
    // An hour past six, today's reminder is gone and is not made up for by day 4: the window is
    // three days starting today, not three reminders.
    EXPECT_EQ(Run(), (std::vector<int64_t>{H(2, 18), H(3, 18), H(25, 18)}));

    // Day 3 claimed, a reschedule on day 3 before six: days 4 and 5.
    calendar->TryGetProgress()->SetCalendarDayAsClaimed(3);
    // The window is days 3 to 5. Day 3 is claimed, so its reminder is left out although six
    // o'clock is still ahead.
    OnDay(3, 10);
    EXPECT_EQ(Run(), (std::vector<int64_t>{H(4, 18), H(5, 18), H(25, 18)}));
    // Near the end, nothing after the calendar's last day.
    OnDay(24, 12);
    // Day 26 does not exist, so two daily reminders remain. The end reminder falls on the same
    // evening as the last of them, which is why hour 18 of day 25 appears twice.
    EXPECT_EQ(Run(), (std::vector<int64_t>{H(24, 18), H(25, 18), H(25, 18)}));
}

TEST_F(CalendarReminderTest, TheEndReminderOnlyBeforeTheEventEnds) {
    struct Case {
        const char* what;
        int64_t finish;
        int day;
        int64_t hour;
        bool reminded;
    } cases[] = {
        {"ends at 23:00, asked at noon", kEndsAt23, 25, 12, true},
        {"ends at 12:00 of its last day", kStart + 24 * kDay + 12 * kHour, 25, 9, false},
        {"asked after 18:00 of its last day", kEndsAt23, 25, 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(CalendarModels(c.finish));
        OnDay(c.day, c.hour);
        Run();
        int ends = 0;
        // The comparison adds 1 for each match. Daily reminders may be sent as well, so the end
        // reminder is told apart by its title.
        for (const auto& s : controller.sent) ends += s.title == "Ends tonight";
        EXPECT_EQ(ends, c.reminded ? 1 : 0);
    }
}

TEST_F(CalendarReminderTest, MissingTextsNoEventAndTheChristmasSchedulerGiveNothing) {
    // The title holds an unclosed placeholder. It must neither fail nor be cut, so the reminder
    // carries the text unchanged.
    Begin(CalendarModels(kEndsAt23, false, "Gift {0 waiting"));
    OnDay(1, 12);
    EXPECT_EQ(Run(), (std::vector<int64_t>{H(1, 18), H(2, 18), H(3, 18)})) << "no end texts: no end reminder";
    EXPECT_EQ(controller.sent[0].title, "Gift {0 waiting") << "shown as it stands";

    // The models are complete this time and only the list of active events is empty, so nothing
    // but the missing event explains the empty result.
    Begin(CalendarModels(kEndsAt23), false);
    EXPECT_TRUE(Run().empty());

    // This scheduler is given no calendar, and it sends nothing even to a controller that is
    // ready.
    XmasLocalNotifScheduler xmas;
    controller.sent.clear();
    xmas.RunScheduler(controller);
    EXPECT_TRUE(controller.sent.empty());
}

// Eight hours east of UTC, where the event's days begin at 08:00: the reminders still come at 18:00 of the
// player's evenings, each for the day current then. The event's end, 07:00 there, leaves no evening for its own.
TEST_F(CalendarReminderTest, RemindersComeAtSixInThePlayersOwnEvening) {
    // In this notation the sign is turned round: -8 means eight hours ahead of UTC.
    const testsupport::InTimeZone zone("CST-8");
    ASSERT_EQ(Clock::timezoneOffset().Ticks(), 8 * engine::TimeSpan::kTicksPerHour) << "the zone is taken before the run measures it";
    Begin(CalendarModels(kEndsAt23));
    OnDay(1, 9);  // 17:00 there
    // Hours from 08:00 there on the first day: 18:00 there on days 1 to 3.
    EXPECT_EQ(Run(), (std::vector<int64_t>{H(1, 10), H(2, 10), H(3, 10)}));
    std::vector<int64_t> localHours;
    // Ticks count from a midnight, so whole hours modulo 24 give the local hour of the day.
    for (const auto& s : controller.sent) localHours.push_back(s.ticks / engine::TimeSpan::kTicksPerHour % 24);
    EXPECT_EQ(localHours, (std::vector<int64_t>{18, 18, 18}));
}

// The shipped calendar event reaches its four reminder texts through its own map.
TEST_F(CalendarReminderTest, TheShippedCalendarMapHoldsTheReminderTexts) {
    // Reads the game's own configuration and not a fixture, so a text removed or unlinked there
    // makes this test fail.
    const Json shipped = Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    LoadModels(shipped["models"]);
    auto calendar = config::Resolve<config::CalendarConfig>("cny_calendar_config");
    ASSERT_TRUE(calendar);
    auto map = calendar->LocalizationMap.Get();
    ASSERT_TRUE(map);
    // The same four keys that CalendarModels fills in for the tests above. An entry that is found
    // but empty fails as well.
    for (const char* key : {"event_ongoing.title", "event_ongoing.desc", "event_end.title", "event_end.desc"}) {
        std::string text;
        EXPECT_TRUE(LocalizationMaps::TryGetEntry(*map, StringHash(key), text) && !text.empty()) << key;
    }
}

}  // namespace
