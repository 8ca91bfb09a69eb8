/*
 * Checks the countdown line of a welcome window at several moments of a yearly event. Each case
 * sets the clock, builds a fresh window, binds one of two events and compares the whole text one
 * frame later. An event without an end must show the plain text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "features/events/EventFixture.h"
#include "features/events/EventWindow.h"
#include "foundation/util/IntExtension.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

class CalendarWelcomeTimerTest : public EventEngineTest {};

TEST_F(CalendarWelcomeTimerTest, TheWelcomeCountsDownToTheEndOfTheRunningCycle) {
    LoadModels(Json{{"EventData", Json::array({CalendarData("cny", "cny")})},
                    {"LiveGameEvent", Json::array({LiveEvent("cny_event", "cny"), LiveEvent("open_event", "cny", kStart, 0, 0)})}});
    // A day into either year leaves kFinish - kStart - kDay, because the second window is the
    // first moved by kYear. Counting to the first finish would give a negative time there.
    struct Case {
        const char* name;
        const char* event;
        int64_t now;
        int64_t left;  // 0: no countdown
    } cases[] = {
        {"a day into the first window", "cny_event", kStart + kDay, kFinish - kStart - kDay},
        {"a day into next year's window", "cny_event", kStart + kYear + kDay, kFinish - kStart - kDay},
        {"an hour before next year's end", "cny_event", kFinish + kYear - 3600, 3600},
        {"an open end", "open_event", kStart + kDay, 0},
    };
    const std::string plain = "Claim a gift every day and build the event's town.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.now);
        auto& root = engine::SceneObject::CreateUI(std::string("Welcome ") + c.name);
        CalendarWelcomeWindow::BuildInto(root);
        auto* window = root.GetComponent<CalendarWelcomeWindow>();
        ASSERT_NE(window, nullptr);
        auto event = config::Resolve<config::LiveGameEvent>(c.event);
        ASSERT_TRUE(event);
        window->SetWindow(event).Forget();
        Step(1);
        ASSERT_TRUE(window->_contentText);
        // FormatTime builds the expected text too, so a case pins down the seconds left, not how
        // they are worded.
        EXPECT_EQ(window->_contentText->GetText(),
                  c.left > 0 ? plain + "\nEnds in " + IntExtension::FormatTime(c.left) + "." : plain);
    }
}

}  // namespace
