/*
 * Tests a welcome window and a two-panel curtain by stepping the engine and reading their widgets.
 * The window tests bind one event whose texts come from a localization map, and move the event
 * clock separately from engine time to see when the timer is rewritten. The curtain tests follow
 * both panels through show, hide and a show that interrupts a hide. Their checks depend on the
 * order of the steps, since each phase starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventFixture.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

class CalendarWelcomeWindowTest : public EventEngineTest {
protected:
    void SetUp() override {
        Json models{{"EventData", Json::array({CalendarData("cny", "cny")})},
                    {"LiveGameEvent", Json::array({LiveEvent("cny_event", "cny")})},
                    {"CalendarConfig", Json::array({{{"id", "cal_cfg"}, {"Name", "c"}, {"LocalizationMap", "texts"}}})},
                    {"LocalizationMap", Json::array({{{"id", "texts"}, {"Map", {"t_welcome", "t_odd"}}}})},
                    {"LocalizationEntry", Json::array({{{"id", "t_welcome"}, {"ID", "welcome"}, {"Localization", "Lanterns are lit."}},
                                                       {{"id", "t_odd"}, {"ID", "odd"}, {"Localization", "Only {0 days left"}}})}};
        // Set on the built record before loading, so that the title check has a value of its own
        // to find.
        models["EventData"][0]["Title"] = "Lunar New Year";
        LoadModels(models);
    }
    // The counter gives each window's root a different name within a test.
    CalendarWelcomeWindow& Made() {
        auto& root = engine::SceneObject::CreateUI("Welcome " + std::to_string(++made));
        return CalendarWelcomeWindow::BuildInto(root);
    }
    // May be called again on the same window; the timer test rebinds one window for each of its
    // cases.
    void Set(CalendarWelcomeWindow& window) {
        window.SetWindow(config::Resolve<config::LiveGameEvent>("cny_event")).Forget();
        Step(1);
    }
    int made = 0;
};

TEST_F(CalendarWelcomeWindowTest, TheMapsTextsReplaceOnlyTheEntriesItHasAndAreShownAsTheyStand) {
    CalendarWelcomeWindow& window = Made();
    auto& extra = engine::SceneObject::CreateUI("Extra", &window.GetSceneObject());
    auto& missing = extra.AddComponent<engine::ui::Text>();
    missing.SetText("scene text");
    auto& odd = engine::SceneObject::CreateUI("Odd", &window.GetSceneObject()).AddComponent<engine::ui::Text>();
    // Entries are matched by the record's ID field, here "odd", and not by its id "t_odd". Both
    // have to be added before Set, which fills in the texts.
    window._textEntries.push_back({"not_in_the_map", &missing});
    window._textEntries.push_back({"odd", &odd});
    Set(window);
    EXPECT_EQ(window._titleText->GetText(), "Lunar New Year");
    EXPECT_EQ(window._textEntries[0].text->GetText(), "Lanterns are lit.");
    EXPECT_EQ(missing.GetText(), "scene text");
    EXPECT_EQ(odd.GetText(), "Only {0 days left") << "a malformed placeholder as it stands";
}

TEST_F(CalendarWelcomeWindowTest, TheTimerShowsTheSecondsLeftAndIsRewrittenWhenTheWholeSecondChanges) {
    struct Case {
        int64_t left;
        // The timer shows the two largest units: 90061 s is 1 day, 1 hour, 1 minute and 1 second,
        // and reads "1d 1h". The 3600 case must stay last, because the checks after the loop
        // expect its "1h 0m" to be still on show.
        const char* shown;
    } cases[] = {{90061, "1d 1h"}, {59, "59s"}, {3600, "1h 0m"}};
    CalendarWelcomeWindow& window = Made();
    for (const auto& c : cases) {
        At(kFinish - c.left);
        Set(window);
        EXPECT_EQ(window._timerText->GetText(), c.shown) << c.left;
    }
    window.OpenWindow(nullptr);
    auto second = [] { return static_cast<int64_t>(std::floor(engine::Time::Current().TimeSeconds())); };
    const int64_t first = second();
    // Stops just after a whole second of engine time begins; 70 frames are enough to cross one
    // boundary. The next 30 frames then stay inside that second and the old text remains, while 35
    // more make 65 and cross into the next, where the text is rewritten.
    ASSERT_TRUE(StepUntil([&] { return second() != first; }, 70));
    At(kFinish - 30);
    Step(30);
    EXPECT_EQ(window._timerText->GetText(), "1h 0m") << "within the same second of engine time";
    Step(35);
    EXPECT_EQ(window._timerText->GetText(), "30s");
}

TEST_F(CalendarWelcomeWindowTest, TheActionButtonHidesTheWindowAndThenCallsTheRememberedCallback) {
    CalendarWelcomeWindow& window = Made();
    Set(window);
    // Starts true, so only a callback that runs after the window is hidden can make it false.
    bool activeInCallback = true;
    int calls = 0;
    window.OpenWindow([&] {
        activeInCallback = window.IsActive();
        ++calls;
    });
    Step(1);
    ASSERT_TRUE(window.IsActive());
    window._actionButton->Press();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(activeInCallback);
    EXPECT_FALSE(window.IsActive());
    // Reactivated without OpenWindow, so no new callback is given and the second call can only
    // come from the remembered one.
    window.SetActive(true);
    Step(1);
    window._actionButton->Press();
    EXPECT_EQ(calls, 2) << "the callback stays remembered";
}

class CalendarScreenTransitionTest : public EventEngineTest {
protected:
    CalendarScreenTransition& Made() {
        auto& root = engine::SceneObject::CreateUI("Curtain");
        return CalendarScreenTransition::BuildInto(root);
    }
    static float X(const engine::Ref<engine::RectTransform>& panel) { return panel->GetAnchoredPosition().x; }
};

TEST_F(CalendarScreenTransitionTest, PanelsSlideInFromTheEdgesAndOutAgainAndTheCurtainIsNeverAnActiveWindow) {
    CalendarScreenTransition& curtain = Made();
    EXPECT_FALSE(curtain.IsShow());
    EXPECT_FLOAT_EQ(curtain._canvasGroup->GetAlpha(), 0);
    // The task is kept so that its end can be checked. The slide takes 0.35 s, or 21 frames, and
    // the wait 0.08 s, about 5 more: at 22 frames the panels are in place but the task still runs,
    // and at 28 it is done.
    auto show = curtain.AnimateShow();
    EXPECT_TRUE(curtain.IsShow());
    EXPECT_FLOAT_EQ(X(curtain._leftPanel), -480);
    EXPECT_FLOAT_EQ(X(curtain._rightPanel), 480);
    EXPECT_FLOAT_EQ(curtain._canvasGroup->GetAlpha(), 1);
    EXPECT_FALSE(curtain.IsActive());
    Step(11);  // about half of 0.35 s
    EXPECT_LT(X(curtain._leftPanel), 0);
    EXPECT_GT(X(curtain._leftPanel), -480);
    EXPECT_FLOAT_EQ(X(curtain._leftPanel), -X(curtain._rightPanel));
    Step(11);
    EXPECT_FLOAT_EQ(X(curtain._leftPanel), 0);
    EXPECT_TRUE(show.IsActive()) << "then waits 0.08 s";
    Step(6);
    EXPECT_FALSE(show.IsActive());

    curtain.AnimateHide();
    EXPECT_FALSE(curtain.IsShow());
    EXPECT_FALSE(curtain._canvasGroup->GetInteractable());
    // The 0.2 s wait is 12 frames, so after 11 the panel has not moved; 20 more bring it well into
    // the slide.
    Step(11);
    EXPECT_FLOAT_EQ(X(curtain._leftPanel), 0) << "the hide waits 0.2 s";
    Step(20);
    EXPECT_LT(X(curtain._leftPanel), 0);
    // A show during the hide starts again from the edges.
    curtain.AnimateShow();
    EXPECT_FLOAT_EQ(X(curtain._leftPanel), -480);
    EXPECT_FLOAT_EQ(X(curtain._rightPanel), 480);
    // Longer than the 50 frames that a full hide gets below, so a hide still running would have
    // deactivated the curtain by now.
    Step(60);
    EXPECT_TRUE(curtain.GetSceneObject().IsActiveSelf()) << "the stopped hide does not deactivate it";
    EXPECT_FLOAT_EQ(X(curtain._leftPanel), 0);

    curtain.AnimateHide();
    Step(50);
    EXPECT_FALSE(curtain.GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(curtain._canvasGroup->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(X(curtain._rightPanel), 480);
    curtain.OpenWindow(nullptr);
    EXPECT_TRUE(curtain.IsShow()) << "opening it is its show";
    EXPECT_FALSE(curtain.IsActive());
}

}  // namespace
