/*
 * Tests the event logic in three layers: the validator on resolved records, the window and cycle
 * arithmetic on a bare GameEvent, and the data service that joins both with the saved cache. In
 * the service tests LoadModels sets the configuration, At sets the clock, and Update rebuilds the
 * active list, notes new occurrences in the cache and works out which cached ones have ended.
 * Configuration, clock and preferences are shared state, so they have to be in place before Update
 * is called.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/events/EventDataService.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventValidator.h"
#include "features/events/EventFixture.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

// Builds the expected text with the cache's own serialiser, so a comparison covers ids, start
// seconds and the order of the entries.
std::string CacheOf(const std::vector<std::pair<std::string, int64_t>>& entries) {
    EventCacheData cache;
    for (const auto& [id, start] : entries) cache.EventStates.push_back({id, start});
    return cache.ToJson();
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<config::EventData>>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r ? r->GetId() : "<none>");
    return out;
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<config::LiveGameEvent>>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e ? e->GetId() : "<none>");
    return out;
}

// --- validator ---------------------------------------------------------------------------------------------

class EventValidatorTest : public EventEngineTest {};

TEST_F(EventValidatorTest, EachTypeNeedsItsThreeRecordsOfTheirOwnClasses) {
    // The first two rows are complete, and the others have one fault each, so a wrong verdict
    // points to one rule. A record of the other event type counts as missing: "town_cfg" exists,
    // but it is no calendar config. EventType 1 is the calendar, 2 the town collection and 0 no
    // type.
    LoadModels(Json::parse(R"({"EventData": [
        {"id": "calendar", "EventType": 1, "Config": "cal_cfg", "Visuals": "cal_vis", "Rewards": "cal_rew"},
        {"id": "town", "EventType": 2, "Config": "town_cfg", "Visuals": "town_vis", "Rewards": "town_rew"},
        {"id": "no_config", "EventType": 1, "Visuals": "cal_vis", "Rewards": "cal_rew"},
        {"id": "town_config", "EventType": 1, "Config": "town_cfg", "Visuals": "cal_vis", "Rewards": "cal_rew"},
        {"id": "no_visuals", "EventType": 1, "Config": "cal_cfg", "Rewards": "cal_rew"},
        {"id": "town_visuals", "EventType": 1, "Config": "cal_cfg", "Visuals": "town_vis", "Rewards": "cal_rew"},
        {"id": "no_rewards", "EventType": 2, "Config": "town_cfg", "Visuals": "town_vis"},
        {"id": "calendar_rewards", "EventType": 2, "Config": "town_cfg", "Visuals": "town_vis", "Rewards": "cal_rew"},
        {"id": "none", "EventType": 0, "Config": "cal_cfg", "Visuals": "cal_vis", "Rewards": "cal_rew"}]})"));
    struct Case {
        const char* id;
        bool valid;
        const char* log;
    } cases[] = {
        {"calendar", true, nullptr},
        {"town", true, nullptr},
        {"no_config", false, nullptr},
        {"town_config", false, nullptr},
        {"no_visuals", false, nullptr},
        {"town_visuals", false, nullptr},
        {"no_rewards", false, nullptr},
        {"calendar_rewards", false, nullptr},
        {"none", false, "Event None not defined in EventValidator"},
    };
    EventValidator validator;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto data = config::Resolve<config::EventData>(c.id);
        ASSERT_TRUE(data);
        // Opened after the record is resolved, so only messages of the validator itself are
        // counted.
        engine::LogCapture log;
        EXPECT_EQ(validator.IsValid(*data), c.valid);
        if (c.log) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.log), 1);
        } else {
            EXPECT_EQ(log.Entries().size(), 0u) << "refused quietly";
        }
    }
}

// --- cycle times -------------------------------------------------------------------------------------------

TEST(EventCycleTest, TheCycleHoldingNowGivesTheStartAndEnd) {
    // The cycle is the number of whole repeats between the start and now, and both ends of the
    // window move by that many repeats. At kStart + 370 days with a repeat of 365 days, one whole
    // repeat has passed: the cycle is 1 and the window runs from day 365 to day 390. One second
    // before a repeat is full, the cycle is still the old one.
    struct Case {
        const char* name;
        // These have to be 64 bits wide. Twenty periods on, the start is 1707264000 + 20 *
        // 31536000 = 2337984000, more than the 2147483647 an int32_t can hold.
        int64_t repeat, now, cycle, start, end;
    } cases[] = {
        {"no repeat", 0, kStart + 40 * kDay, 0, kStart, kFinish},
        {"the very second of the start", kYear, kStart, 0, kStart, kFinish},
        {"the last second of the first period", kYear, kStart + kYear - 1, 0, kStart, kFinish},
        {"one period on", kYear, kStart + kYear + 5 * kDay, 1, kStart + kYear, kFinish + kYear},
        {"the first second of the third period", kYear, kStart + 2 * kYear, 2, kStart + 2 * kYear, kFinish + 2 * kYear},
        {"past 2038, in 64 bits", kYear, kStart + 20 * kYear + kDay, 20, kStart + 20 * kYear, kFinish + 20 * kYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::liveops::GameEvent e;
        e.StartTime = kStart;
        e.EndTime = kFinish;
        e.Repeat = c.repeat;
        EXPECT_EQ(EventExtensions::FindTheClosestCycle(e, c.now), c.cycle);
        EXPECT_EQ(EventExtensions::GetEventStartTime(e, c.now), engine::DateTime::FromUnixSeconds(c.start));
        EXPECT_EQ(EventExtensions::GetEventEndTime(e, c.now), engine::DateTime::FromUnixSeconds(c.end));
        // An occurrence is named by the start of its cycle, also once its window has closed: the
        // first case asks 15 days after the finish and still gets kStart. That lets a cached start
        // be compared with the current one at any later time.
        EXPECT_EQ(EventDataService::CurrentOccurrence(e, c.now), c.start);
    }
    sdk::liveops::GameEvent early;
    early.StartTime = kStart;
    early.EndTime = kFinish;
    early.Repeat = kYear;
    // One second before the first start no cycle holds the moment. The two time getters then
    // answer MinValue, while CurrentOccurrence gives an empty optional.
    EXPECT_EQ(EventExtensions::GetEventStartTime(early, kStart - 1), engine::DateTime::MinValue());
    EXPECT_EQ(EventExtensions::GetEventEndTime(early, kStart - 1), engine::DateTime::MinValue());
    EXPECT_FALSE(EventDataService::CurrentOccurrence(early, kStart - 1)) << "no occurrence to remember yet";
}

TEST(EventCycleTest, AWindowRunsInEachCycleAndABadOneNever) {
    // A window includes its start second and excludes its finish second, so back-to-back windows
    // never overlap: with a one-day window repeated daily, day 5 opens a new window with the full
    // 86400 seconds left. Ten seconds into the next year's window, 2160000 - 10 = 2159990 seconds
    // are left. A finish of 0 means an open end, reported as INT32_MAX. The bad ones are a finish
    // not after the start, a negative repeat, a repeat shorter than the window and a repeat of an
    // open end.
    struct Case {
        const char* name;
        int64_t start, finish, repeat, now;
        bool active;
        int64_t secondsLeft;
    } cases[] = {
        {"inside the first window", kStart, kFinish, kYear, kStart + kDay, true, kFinish - kStart - kDay},
        {"its finish second", kStart, kFinish, kYear, kFinish, false, 0},
        {"between two windows", kStart, kFinish, kYear, kStart + 100 * kDay, false, 0},
        {"inside the next year's window", kStart, kFinish, kYear, kStart + kYear + 10, true, kFinish - kStart - 10},
        {"before the start", kStart, kFinish, kYear, kStart - 1, false, 0},
        {"once, a year later", kStart, kFinish, 0, kStart + kYear + 10, false, 0},
        {"an open end", kStart, 0, 0, kStart + 3 * kYear, true, INT32_MAX},
        {"a window back to back with the next", kStart, kStart + kDay, kDay, kStart + 5 * kDay, true, kDay},
        {"a finish before the start", kStart, kStart - 1, 0, kStart, false, 0},
        {"a finish at the start", kStart, kStart, 0, kStart, false, 0},
        {"a negative repeat", kStart, kFinish, -kYear, kStart + kDay, false, 0},
        {"a repeat shorter than the window", kStart, kFinish, kDay, kStart + kDay, false, 0},
        {"a repeat of an open end", kStart, 0, kYear, kStart + kDay, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::liveops::GameEvent e;
        e.StartTime = c.start;
        e.EndTime = c.finish;
        e.Repeat = c.repeat;
        EXPECT_EQ(e.IsActiveAt(c.now), c.active);
        EXPECT_EQ(e.GetSecondsLeftBeforeDeactivation(c.now), c.secondsLeft);
    }
}

class GameEventLoadTest : public EventEngineTest {};

TEST_F(GameEventLoadTest, AWindowThatCannotRunIsLoggedAtLoad) {
    // Has to be open before LoadModels, because the message is written during the load.
    engine::LogCapture log;
    LoadModels(Json{{"EventData", Json::array({CalendarData("cny", "cny")})},
                    {"LiveGameEvent", Json::array({LiveEvent("late", "cny", kStart, kStart - 5, 0), LiveEvent("fine", "cny")})}});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Game event late"), 1);
    EXPECT_EQ(log.Count("Game event fine"), 0);
}

// --- the active events and the seen cache -------------------------------------------------------------------

class EventDataServiceTest : public EventEngineTest {
protected:
    void SetUp() override {
        // Only "cny" has a live event here. A test that needs more loads its own models, and that
        // replaces this whole document, with just the shared event records put back.
        LoadModels(Json{{"EventData", Json::array({CalendarData("cny", "cny"), CalendarData("lantern", "lantern"),
                                                   {{"id", "bare"}, {"EventType", 1}, {"EventKey", "bare"}}})},
                        {"LiveGameEvent", Json::array({LiveEvent("cny_event", "cny")})}});
        service.OnEventsUpdated.Add(GetEngine(), [this] { ++updates; });
    }
    void Update() { service.UpdateEvents(); }

    EventDataService service;
    int updates = 0;
};

TEST_F(EventDataServiceTest, TheListKeepsTheServicesOrderAndLeavesOutWhatIsNotALiveEventWithGoodData) {
    LoadModels(Json::parse(R"({
        "EventData": [
            {"id": "cny", "EventType": 1, "EventKey": "cny", "Config": "cal_cfg", "Visuals": "cal_vis", "Rewards": "cal_rew"},
            {"id": "egg", "EventType": 2, "EventKey": "egg", "Config": "town_cfg", "Visuals": "town_vis", "Rewards": "town_rew"},
            {"id": "bare", "EventType": 1, "EventKey": "bare"}],
        "LiveGameEvent": [
            {"id": "egg_event", "StartTime": 1707264000, "EventData": "egg"},
            {"id": "unresolved", "StartTime": 1707264000, "EventData": "missing"},
            {"id": "invalid", "StartTime": 1707264000, "EventData": "bare"},
            {"id": "cny_event", "StartTime": 1707264000, "EventData": "cny"}],
        "GameEvent": [{"id": "plain", "StartTime": 1707264000}]})"));
    // Registers a GameEvent that is not a LiveGameEvent, so the active list holds something the
    // service has to pass over.
    auto plain = sdk::liveops::ConfigService::Instance().Models().Register<sdk::liveops::GameEvent>("GameEvent");
    ASSERT_EQ(plain.size(), 1u);
    // Four live events and the plain one. All start at kStart, where the clock stands, so they are
    // active from this very second.
    ASSERT_EQ(sdk::liveops::ConfigService::Instance().ActiveGameEvents().size(), 5u);
    Update();
    // Three of the five drop out: one has no event data behind it, one has data without its
    // records, and one is no live event. The other two stay in configuration order.
    EXPECT_EQ(Ids(service.AllEvents()), (std::vector<std::string>{"egg_event", "cny_event"}));
    // The cache is keyed by the id of the event data, not by that of the live event that points to
    // it.
    EXPECT_EQ(Cache(), CacheOf({{"egg", kStart}, {"cny", kStart}}));
    std::shared_ptr<config::LiveGameEvent> calendar;
    ASSERT_TRUE(service.GetActiveEventByType(config::EventType::CalendarEvent, calendar));
    EXPECT_EQ(calendar->GetId(), "cny_event");
    Update();
    EXPECT_EQ(updates, 2) << "every rebuild is told, also with nothing changed";
}

TEST_F(EventDataServiceTest, EachNewOccurrenceIsWrittenOnceAndFlushed) {
    At(kStart + kDay);
    Update();
    // The stored text is spelled out here and not built by CacheOf, so a change of the format on
    // disk is noticed. The field EventId holds the start second of the occurrence, kStart, and not
    // the id of an event.
    EXPECT_EQ(Cache(), R"({"EventStates":[{"EventDataId":"cny","EventId":1707264000}]})");
    EXPECT_FALSE(engine::Prefs::Current().HasUnsavedChanges()) << "flushed to disk";

    // Leaves the preferences with an unsaved change on purpose. If the next Update wrote and
    // flushed the cache, that flag would be cleared, so finding it still set shows that nothing
    // was flushed.
    engine::Prefs::Current().SetInt("unrelated", 1);
    At(kStart + 2 * kDay);
    Update();
    EXPECT_TRUE(engine::Prefs::Current().HasUnsavedChanges()) << "an occurrence already seen writes nothing";
    EXPECT_EQ(Cache(), CacheOf({{"cny", kStart}}));
}

TEST_F(EventDataServiceTest, AnEndedOccurrenceIsReportedUntilClearedAndTheNextCycleHasItsOwnEntry) {
    At(kStart + kDay);
    Update();
    EXPECT_FALSE(service.HaveFinishedEvents());

    // The finish second is the first one outside the window, so the cached occurrence counts as
    // ended from here.
    At(kFinish);
    engine::LogCapture log;
    Update();
    EXPECT_TRUE(service.AllEvents().empty());
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Event Ended! cny"), 1);
    // The finished list is worked out anew and not appended to, so a second update leaves one
    // entry.
    Update();
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny"})) << "reported after each update";

    service.ClearEventCache("cny");
    EXPECT_FALSE(service.HaveFinishedEvents());
    EXPECT_EQ(Cache(), CacheOf({}));
    // An update after the clearing must not bring the entry back, as the event is no longer
    // active.
    Update();
    EXPECT_FALSE(service.HaveFinishedEvents());

    At(kStart + kYear + kDay);
    Update();
    EXPECT_EQ(Ids(service.AllEvents()), (std::vector<std::string>{"cny_event"}));
    EXPECT_EQ(Cache(), CacheOf({{"cny", kStart + kYear}}));
}

// The event is active again, yet the entry from kStart no longer matches the current occurrence,
// kStart + kYear. It is therefore finished, while the new entry is not. Both give the same id,
// because the finished list holds event data and not occurrences.
TEST_F(EventDataServiceTest, ANewCycleEndsThePreviousOccurrenceEvenUncleared) {
    At(kStart + kDay);
    Update();
    At(kStart + kYear + kDay);
    Update();
    EXPECT_EQ(Cache(), CacheOf({{"cny", kStart}, {"cny", kStart + kYear}}));
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny"})) << "last year's, not this year's";
}

TEST_F(EventDataServiceTest, TwoEntriesOfOneRecordAreReportedTwiceAndOneClearRemovesOne) {
    SetCache(CacheOf({{"cny", kStart}, {"cny", kStart + kYear}}));
    // A day past the third window, so no event is active, no third entry is written and both
    // cached ones have ended.
    At(kFinish + 2 * kYear + kDay);
    Update();
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny", "cny"}));
    service.ClearEventCache("cny");
    // The list shrinks with the clearing itself, without another update. The older of the two
    // entries goes first.
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny"}));
    EXPECT_EQ(Cache(), CacheOf({{"cny", kStart + kYear}}));
}

TEST_F(EventDataServiceTest, WithoutTheKeyTheFinishedListStaysAsItWas) {
    SetCache(CacheOf({{"cny", kStart - kYear}}));
    // Past the finish no event is active. An active one would be written to the cache and so
    // create the deleted key again.
    At(kFinish + kDay);
    Update();
    ASSERT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny"}));
    engine::Prefs::Current().DeleteKey("qel_event_cache");
    Update();
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny"}));
    EXPECT_FALSE(engine::Prefs::Current().HasKey("qel_event_cache"));
}

TEST_F(EventDataServiceTest, AnUnreadableCacheIsLoggedAndStartedAnew) {
    // The first text is broken JSON, while the other two parse well but are not objects. All three
    // have to end in the same way.
    for (const char* text : {"{not json", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(text);
        SetCache(text);
        engine::LogCapture log;
        // Inside the window, so the fresh entry for "cny" shows that the cache is usable again
        // after the error.
        At(kStart + kDay);
        Update();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to Deserialize EventCacheData!"), 1);
        EXPECT_EQ(Cache(), CacheOf({{"cny", kStart}}));
    }
}

// An entry without a matching record is neither finished nor dropped. It costs one error per
// update, hence 2, and the new occurrence is added behind it.
TEST_F(EventDataServiceTest, ACachedIdTheConfigurationLacksIsLoggedOnEveryUpdateAndStays) {
    SetCache(CacheOf({{"gone", kStart}}));
    At(kStart + kDay);
    engine::LogCapture log;
    Update();
    Update();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Couldn't get event gone"), 2);
    EXPECT_FALSE(service.HaveFinishedEvents());
    EXPECT_EQ(Cache(), CacheOf({{"gone", kStart}, {"cny", kStart}}));
}

// The two entries share their start second and differ in the id alone. A lookup by start second
// would take the second event for one already seen and never report its end.
TEST_F(EventDataServiceTest, TwoEventsStartingInOneSecondAreBothRememberedAndBothReportedEnded) {
    LoadModels(Json{{"EventData", Json::array({CalendarData("cny", "cny"), CalendarData("lantern", "lantern")})},
                    {"LiveGameEvent", Json::array({LiveEvent("cny_event", "cny"), LiveEvent("lantern_event", "lantern")})}});
    At(kStart + kDay);
    Update();
    EXPECT_EQ(Cache(), CacheOf({{"cny", kStart}, {"lantern", kStart}}));
    At(kFinish);
    Update();
    EXPECT_EQ(Ids(service.FinishedEvents()), (std::vector<std::string>{"cny", "lantern"}));
}

}  // namespace
