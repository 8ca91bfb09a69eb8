/*
 * Drives the seasonal info popup through its four window states and checks the texts, layout,
 * countdown, buttons and show/hide animation a player would meet. The fixture builds the popup on
 * a canvas and records each state the popup reports through its action callback. Open fills it for
 * one state and steps the engine until the show animation is over, after which a test presses
 * buttons or moves the clock and reads the labels. Game time and engine frames advance separately,
 * so a countdown check has to move the clock and then step frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/seasonal/Easter24InfoPopup.h"
#include "foundation/util/DateTimeExtension.h"
#include "support/EngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

using State = Easter24InfoPopup::WindowState;

// The popup on a 720x1280 canvas drawn off screen, over a manual game clock; texts in their English form.
class Easter24InfoPopupTest : public testsupport::EngineFixture {
protected:
    // The member clock already exists when this body runs, so its address can be handed to the
    // global game clock. Every countdown then starts from the same fixed instant, whatever the
    // machine's date.
    Easter24InfoPopupTest() { engine::Clock::SetGame(&clock); }
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& root = engine::SceneObject::CreateUI("Easter24InfoPopup", &canvas);
        popup = &Easter24InfoPopup::BuildInto(root);
        // Presses are only recorded here and nothing hides the popup in response, so a test can
        // tell what the popup does by itself from what its owner would do.
        popup->OnActionButton = [this](State s) { raised.push_back(s); };
        Step();
    }
    void TearDown() override {
        // The engine goes down while the manual clock is still installed. The global pointer is
        // cleared afterwards, before the clock member it refers to is destroyed with the fixture.
        EngineFixture::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    // Epoch seconds of the game clock, so an end time given as Now() + 90 lies ninety game seconds
    // ahead.
    int64_t Now() const { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }
    // A missing label reads as "?" instead of being dereferenced, so comparing it with an expected
    // text fails the check and the test runs on.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t.Get() ? t->GetText() : "?"; }
    bool Shown() const { return popup->GetSceneObject().IsActiveSelf(); }
    void Open(State state, int64_t endsIn) {
        popup->SetUp({.State = state, .MaxEggs = 30, .CurrentEggs = 12, .DailyEggs = 5, .EndsIn = endsIn, .PremiumPrice = "$4.99"});
        auto show = popup->AnimateShow();
        // A fatal assertion in a helper leaves only the helper: if the animation never finishes,
        // the failure is recorded but the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return !show.IsActive(); }, 60));
    }
    // An hour of the game clock and a few seconds of engine time.
    void WaitAnHour() {
        clock.Advance(engine::TimeSpan::FromHours(1));
        Step(130);
    }

    engine::ManualClock clock{engine::DateTime(2024, 3, 26, 10, 0, 0, engine::DateTimeKind::Utc)};
    Easter24InfoPopup* popup = nullptr;
    std::vector<State> raised;
    testsupport::TempDir dir;
};

TEST_F(Easter24InfoPopupTest, EachStateShowsItsTextsLayoutAndTimer) {
    struct Case {
        State state;
        const char* shot;
        int64_t endsIn;
        const char* subtitle;
        // A fragment of the info text. ">12</color> of 30 eggs!" starts inside the colour tag, so
        // it pins the CurrentEggs and MaxEggs values that Open passes without fixing the colour.
        const char* infoPart;
        const char* button;  // the regular caption; unused by the premium layout
        bool premium;
        const char* timer;
        const char* timerAnHourLater;
    };
    // Unlock and GetPremium count down: 48 hours less one is 47, shown as "1d 23h". EventEnded
    // reads "Ended" even with three hours left, and FinishedAll keeps "2h 0m" after an hour has
    // passed.
    const Case cases[] = {
        {State::Unlock, "easter_info_unlock.png", 2 * 86400, "Don't yolk around", "<u>5 new eggs</u>", "LET'S GO!", false, "2d 0h", "1d 23h"},
        {State::EventEnded, "easter_info_event_ended.png", 3 * 3600, "Happy Easter!", ">12</color> of 30 eggs!", "OK", false, "Ended", "Ended"},
        {State::GetPremium, "easter_info_get_premium.png", 2 * 86400, "Happy Easter!", "Get premium to get more rewards!", nullptr, true, "2d 0h",
         "1d 23h"},
        {State::FinishedAll, "easter_info_finished_all.png", 2 * 3600, "Congratulations!", ">30</color> eggs and collected all",
         "Happy Easter!", false, "2h 0m", "2h 0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        // Now() is read again for each case because WaitAnHour has moved the clock on; a single
        // start time would shorten the later countdowns.
        Open(c.state, Now() + c.endsIn);
        EXPECT_EQ(popup->CurrentState(), c.state);
        EXPECT_EQ(TextOf(popup->titleText), "Family Egg Hunt");
        EXPECT_EQ(TextOf(popup->subtitleText), c.subtitle);
        EXPECT_NE(TextOf(popup->infoText).find(c.infoPart), std::string::npos) << TextOf(popup->infoText);
        EXPECT_EQ(TextOf(popup->infoText).find("nobr"), std::string::npos) << "tags the layout cannot draw are dropped";
        EXPECT_EQ(popup->regularObj->IsActiveSelf(), !c.premium);
        EXPECT_EQ(popup->premiumObj->IsActiveSelf(), c.premium);
        if (c.button) EXPECT_EQ(TextOf(popup->buttonText), c.button);
        if (c.premium) {
            EXPECT_EQ(TextOf(popup->premiumPrice), "$4.99");
            EXPECT_EQ(TextOf(popup->premiumButtonText), "GET PREMIUM");
        }
        EXPECT_NE(TextOf(popup->tutorialTitleText).find("5 eggs"), std::string::npos);
        EXPECT_EQ(TextOf(popup->timerText), c.timer);
        testsupport::ExpectShot(GetEngine(), dir, c.shot);
        WaitAnHour();
        EXPECT_EQ(TextOf(popup->timerText), c.timerAnHourLater);
        // One popup serves all the cases, so it is hidden at once to let the next Open start from
        // a hidden popup.
        popup->ImmediateHide();
    }
}

TEST_F(Easter24InfoPopupTest, ACountdownReachingTheEndShowsEndedAndStops) {
    Open(State::Unlock, Now() + 90);
    EXPECT_EQ(TextOf(popup->timerText), "1m 30s");
    // One second past the ninety, so the remaining time is below zero rather than exactly zero.
    clock.Advance(engine::TimeSpan::FromSeconds(91));
    Step(130);
    EXPECT_EQ(TextOf(popup->timerText), "Ended");
    EXPECT_TRUE(popup->HasEnded());
}

TEST_F(Easter24InfoPopupTest, ClosingActsAsTheActionExceptOnThePremiumLayoutWhereItOnlyHides) {
    struct Case {
        State state;
        bool closeRaises;
    };
    for (const Case& c : {Case{State::Unlock, true}, Case{State::EventEnded, true}, Case{State::GetPremium, false},
                          Case{State::FinishedAll, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Open(c.state, Now() + 86400);
        // The record is shared by all the cases and both buttons; emptying it before each press
        // means the comparison covers that press alone.
        raised.clear();
        popup->mainActionButton->Press();
        EXPECT_EQ(raised, std::vector<State>{c.state});
        EXPECT_TRUE(Shown()) << "the action's handler decides about hiding";

        raised.clear();
        popup->closePopupButton->Press();
        // Closing reports the same state as the main button, except for GetPremium, where the
        // record has to stay empty.
        EXPECT_EQ(raised, c.closeRaises ? std::vector<State>{c.state} : std::vector<State>{});
        Step(40);
        EXPECT_EQ(Shown(), c.closeRaises) << "only the premium layout hides itself, in 0.4 s";
        popup->ImmediateHide();
    }
}

TEST_F(Easter24InfoPopupTest, ShowsAndHidesIn04SecondsAndTheHowToOpensAndCloses) {
    EXPECT_FALSE(Shown()) << "built hidden";
    popup->SetUp({.State = State::Unlock, .DailyEggs = 5, .EndsIn = Now() + 3600});
    auto show = popup->AnimateShow();
    EXPECT_FLOAT_EQ(show.Duration(), 0.4f);
    // No frame has been stepped yet, so the object must become active as the animation starts, not
    // when it ends.
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(StepUntil([&] { return !show.IsActive(); }, 60));
    EXPECT_FLOAT_EQ(popup->canvasGroup->GetAlpha(), 1.f);
    EXPECT_FLOAT_EQ(popup->contentRectTransform->GetLocalScale().x, 1.f);
    EXPECT_TRUE(popup->canvasGroup->GetInteractable());

    EXPECT_FALSE(popup->tutorialContainer->IsActiveSelf());
    popup->openTutorialButton->Press();
    EXPECT_TRUE(popup->tutorialContainer->IsActiveSelf());
    EXPECT_EQ(TextOf(popup->tutorialText1Label), "Find hidden eggs until Easter");
    popup->closeTutorialButton->Press();
    EXPECT_FALSE(popup->tutorialContainer->IsActiveSelf());

    auto hide = popup->AnimateHide();
    // Input is off as soon as hiding begins, while the popup is still visible; the object itself
    // is inactive once the animation is over.
    EXPECT_FALSE(popup->canvasGroup->GetInteractable());
    EXPECT_FLOAT_EQ(hide.Duration(), 0.4f);
    ASSERT_TRUE(StepUntil([&] { return !hide.IsActive(); }, 60));
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(popup->canvasGroup->GetAlpha(), 0.f);
}

TEST_F(Easter24InfoPopupTest, AMalformedPlaceholderIsShownAsItStands) {
    // The text is replaced before Open because SetUp runs there. Without its closing brace "{0" is
    // no placeholder, so the 5 of DailyEggs is not filled in and the braces stay in the label.
    popup->infoCta = L10NData("easter24.info.info_cta", "The bunny leaves {0 new eggs");
    Open(State::Unlock, Now() + 3600);
    EXPECT_EQ(TextOf(popup->infoText), "The bunny leaves {0 new eggs");
}

}  // namespace
