/*
 * Boots the game on the shipped configuration with a clock set by hand, and checks which calendar
 * event is active around the edges of its window. Boot sets the time, starts a run and waits for
 * the services; the tests then move the clock, step the run and read EventDataService. Moving the
 * clock alone changes nothing in these checks until the run has been stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DateTime.h"
#include "features/events/EventDataService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "engine/Prefs.h"

using namespace kinloom;

namespace {

constexpr int64_t kFinish2024 = 1709424000;  // 3 March 2024 00:00 UTC
// The period is 365 days but 2024 has 366, so the second window opens on 6 February and not on the
// 7th: 1707264000 + 31536000 = 1738800000.
constexpr int64_t kStart2025 = 1738800000;   // 6 February 2025 00:00 UTC, a 365-day period on

// The game booted headless on the shipped configuration, its game and server clock the test's.
class EventDatedBootTest : public ::testing::Test {
protected:
    // Also called by hand between cases, so one run is gone before the next boots. The call
    // GoogleTest makes at the end then resets an empty pointer, which does nothing.
    void TearDown() override { run.reset(); }
    void Boot(engine::DateTime utc, const std::string& folder = "data") {
        // Set before the run is made, so the boot itself already sees the wanted date.
        clock.Set(utc);
        run = std::make_unique<menutest::OldRoadRun>(dir / folder, std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json",
                                                     "540x960", 7, &clock);
        // A failed ASSERT leaves only this helper, not the test that called it. Each caller
        // therefore looks at HasFatalFailure before it touches the services.
        ASSERT_TRUE(run->StepUntil([] {
            auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
            return EventDataService::Get() && liveOps && liveOps->IsSmartObjectsReady;
        }, 60 * 20));
    }
    static std::string ActiveCalendarKey() {
        std::shared_ptr<config::LiveGameEvent> event;
        // An empty string means no active calendar event, while "<no data>" marks an event whose
        // data can't be resolved, so the two can't be confused.
        if (!EventDataService::Get()->GetActiveEventByType(config::EventType::CalendarEvent, event)) return "";
        auto data = event->EventData.Get();
        return data ? data->EventKey : "<no data>";
    }

    // The folder and the clock are declared before the run, so they outlive it: members are
    // destroyed in reverse order, and the run is given the clock's address.
    testsupport::TempDir dir;
    engine::ManualClock clock;
    std::unique_ptr<menutest::OldRoadRun> run;
};

TEST_F(EventDatedBootTest, TheShippedCalendarRunsInItsWindowAndEachYearlyRepeat) {
    struct Case {
        const char* name;
        engine::DateTime utc;
        const char* key;
    } cases[] = {
        {"20 February 2024", engine::DateTime(2024, 2, 20, 12, 0, 0, engine::DateTimeKind::Utc), "cny"},
        {"20 February 2025", engine::DateTime(2025, 2, 20, 12, 0, 0, engine::DateTimeKind::Utc), "cny"},
        {"20 March 2024", engine::DateTime(2024, 3, 20, 12, 0, 0, engine::DateTimeKind::Utc), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the folder name, so each boot has a data folder of its own.
        Boot(c.utc, c.name);
        if (HasFatalFailure()) return;
        EXPECT_EQ(ActiveCalendarKey(), c.key);
        TearDown();
    }
}

TEST_F(EventDatedBootTest, CrossingTheFinishSecondUpdatesAtThatSecondAndReportsTheEnd) {
    Boot(engine::DateTime::FromUnixSeconds(kFinish2024 - 3));
    if (HasFatalFailure()) return;
    EventDataService& events = *EventDataService::Get();
    ASSERT_EQ(ActiveCalendarKey(), "cny");
    int updates = 0;
    events.OnEventsUpdated.Add(run->GetEngine(), [&] { ++updates; });
    // Two of the three seconds pass, which leaves the clock one second inside the window. The next
    // advance lands exactly on the finish second.
    clock.Advance(engine::TimeSpan::FromSeconds(2));
    run->Step(120);
    EXPECT_EQ(updates, 0) << "still inside the window";
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    run->Step(120);
    // The weekly offers' round turns at the same second (a Sunday midnight), so the crossing may come with theirs;
    // what counts is that it comes at that second and not again on every frame after.
    EXPECT_GE(updates, 1);
    const int atTheCrossing = updates;
    run->Step(120);
    EXPECT_EQ(updates, atTheCrossing) << "nothing more changes after the crossing";
    EXPECT_EQ(ActiveCalendarKey(), "");
    ASSERT_EQ(events.FinishedEvents().size(), 1u);
    EXPECT_EQ(events.FinishedEvents()[0]->EventKey, "cny");
}

TEST_F(EventDatedBootTest, TheNextCycleStartsAtItsEdgeWithAnEntryOfItsOwn) {
    Boot(engine::DateTime::FromUnixSeconds(kStart2025 - 2));
    if (HasFatalFailure()) return;
    EventDataService& events = *EventDataService::Get();
    ASSERT_EQ(ActiveCalendarKey(), "");
    int updates = 0;
    events.OnEventsUpdated.Add(run->GetEngine(), [&] { ++updates; });
    // Lands exactly on the first second of the 2025 window, where the event has to be active
    // already.
    clock.Advance(engine::TimeSpan::FromSeconds(2));
    run->Step(120);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ActiveCalendarKey(), "cny");
    // The boot fell between two windows with nothing cached, so the 2025 occurrence is the only
    // entry.
    EXPECT_EQ(engine::Prefs::Current().GetString("qel_event_cache"),
              R"({"EventStates":[{"EventDataId":"cny","EventId":1738800000}]})");
}

}  // namespace
