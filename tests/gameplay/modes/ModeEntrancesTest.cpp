/*
 * Checks how the mode entrancers move the camera, HUD, hard-level banner and timers between their
 * initial view and the end of the entrance. A case builds a level, adds an entrancer to the
 * camera's object, wires it from the fixture's fields, calls ConfigureInitialView and then steps
 * the sequence from AnimateEntrance. That order matters: the first call sets the hidden or shifted
 * state from which the second animates. Tests that loop over cases share one scene, so they remove
 * the entrancer and destroy the level before the next round.
 */
#include <cmath>

#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/ChallengeGameplayEntrancer.h"
#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"
#include "gameplay/modes/GraphGameplayEntrancer.h"
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"
#include "gameplay/modes/ModeEntranceFixture.h"
#include "gameplay/modes/StoryGameplayEntrancer.h"
#include "level/camera/BaseLevelArranger.h"

namespace modetest {
namespace {

using kinloom::ProgressionMode;

class ModeEntrancesTest : public ModeEntranceTest {
protected:
    // Fills the fields the entrancers have in common. The zoom slider and the play loop are
    // assigned only if the type E declares such a field, which is decided at compile time, so one
    // helper serves types with and without them.
    template <class E>
    E& Wire(E& e) {
        e._levelManager = levelManager;
        e._levelArranger = arranger;
        e._camera = camera;
        e._hintView = hints;
        e._drawerDockView = dock;
        if constexpr (requires { e._zoomSliderView; }) e._zoomSliderView = zoom;
        // The loop is passed as a plain component although its use lies in the ICamOrthoLimits it
        // also implements, which supplies 8 and 16.
        if constexpr (requires { e._gameplayManager; }) e._gameplayManager = engine::Ref<engine::Component>(loop);
        return e;
    }
    // Adds a new entrancer on each call, so a looping test must remove the old one first. The real
    // timer is the one inside the timer box, which makes the box the landing place of the dummy.
    kinloom::LifeTimeGameplayEntrancer& LifeTime() {
        auto& e = Wire(camera->GetSceneObject().AddComponent<kinloom::LifeTimeGameplayEntrancer>());
        e._homeButton = homeButton;
        e._levelView = levelView;
        e._hardCurrencyView = coins;
        e._timerBox = timerBox;
        e._dummyTimer = dummyTimer;
        e._realTimer = timerBox->_timer;
        e._hardIntroView = hardIntro;
        e._introPopup = popup;
        return e;
    }
    // Here the flight ends at the header's smaller timer, and the countdown bar takes the place
    // that the timer box has in LifeTime.
    kinloom::ChallengeGameplayEntrancer& Challenge() {
        auto& e = Wire(camera->GetSceneObject().AddComponent<kinloom::ChallengeGameplayEntrancer>());
        e._homeButton = homeButton;
        e._hardCurrencyView = coins;
        e._countdownBar = bar;
        e._dummyTimer = dummyTimer;
        e._realTimer = realTimer;
        e._introPopup = popup;
        return e;
    }
    // Replaces the level manager's source of the mode; the mode is captured by value, so it stays
    // in force until the next call.
    void UseMode(ProgressionMode mode) {
        levelManager->progressionModeSource = [mode] { return mode; };
    }
    // The framing of the whole level tree, in contrast to the subOrtho passed to MakeLevel, which
    // frames the first stage.
    float WholeOrtho(const kinloom::Level& level) { return arranger->GetLevelCamSetting(level).OrthoSize; }
};

// Where each entrance takes the camera for a first sublevel framed at 20 or 12 under limits 8 and 16, and what
// the zoom slider then reads.
TEST_F(ModeEntrancesTest, EachEntranceZoomsByItsOwnRuleAndSyncsItsSlider) {
    // Story and Graph are separate entrances: Graph is run on a Story level, Story on a plain one.
    enum class Which { LifeTime, Challenge, Story, Daily, Graph };
    struct Case {
        const char* name;
        Which which;
        float subOrtho;
        float expectOrtho;  // < 0: the whole tree's size clamped to the limits
        float expectSlider;  // < 0: the slider is not this entrance's
    };
    // At 20 the lives-and-time entrance is clamped to 16, the far end of the slider, which reads
    // 0; at 12 it stays 12 and reads 0.5. Challenge and story keep 20 although the upper limit is
    // 16. In the last two rows the slider's 0 merely says that it is to be checked; its value is
    // worked out from the whole tree's size.
    const Case cases[] = {
        {"lives-and-time at 20", Which::LifeTime, 20, 16, 0},
        {"lives-and-time at 12", Which::LifeTime, 12, 12, 0.5f},
        {"challenge at 20", Which::Challenge, 20, 20, -1},
        {"story at 20", Which::Story, 20, 20, -1},
        {"daily challenge at 12", Which::Daily, 12, -1, 0},
        {"story graph at 12", Which::Graph, 12, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kind kind = c.which == Which::Challenge ? Kind::Challenge : c.which == Which::Daily ? Kind::Daily
                          : c.which == Which::Graph   ? Kind::Story
                                                      : Kind::Plain;
        kinloom::Level& level = MakeLevel(kind, c.subOrtho);
        // Read before the entrance starts, as the same number serves twice: as the expected
        // initial view and, for rows with a negative expectOrtho, as the basis of the final size.
        const float whole = WholeOrtho(level);
        kinloom::BaseGameplayEntrancer* e = nullptr;
        switch (c.which) {
            case Which::LifeTime: e = &LifeTime(); break;
            case Which::Challenge: e = &Challenge(); break;
            case Which::Story: e = &Wire(camera->GetSceneObject().AddComponent<kinloom::StoryGameplayEntrancer>()); break;
            case Which::Daily: e = &Wire(camera->GetSceneObject().AddComponent<kinloom::DailyChallengeGameplayEntrancer>()); break;
            case Which::Graph: e = &Wire(camera->GetSceneObject().AddComponent<kinloom::GraphGameplayEntrancer>()); break;
        }
        e->ConfigureInitialView();
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), whole) << "the initial view frames the whole tree";
        Run(e->AnimateEntrance());
        const float expect = c.expectOrtho >= 0 ? c.expectOrtho : std::clamp(whole, 8.f, 16.f);
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), expect);
        if (c.expectOrtho < 0) {
            // If both sizes were equal, a daily or graph entrance that zoomed to the stage instead
            // of the tree would pass unnoticed.
            EXPECT_NE(whole, c.subOrtho) << "the fixture's tree must frame apart from its stage";
        }
        if (c.expectSlider >= 0) {
            // The slider runs against the size: 8 gives 1, 12 gives 1 - 4 / 8 = 0.5, and 16 gives
            // 0. The divisor 8 is the width of the range from 8 to 16.
            const float slider = c.expectOrtho < 0 ? 1 - (expect - 8) / 8 : c.expectSlider;
            EXPECT_NEAR(zoom->Value(), slider, 1e-4f);
        }
        // Without this the next case would find the previous entrancer still on the camera's
        // object and the previous level still current.
        e->GetSceneObject().RemoveComponent(*e);
        levelManager->DestroyCurrentLevel();
        Step();
    }
}

// A hard node's banner plays after the screen transitions went and before the pause; other nodes skip it.
TEST_F(ModeEntrancesTest, HardNodeShowsTheBannerBeforeThePauseOnThePlainPath) {
    for (kinloom::ProgressNodeType node : {kinloom::ProgressNodeType::Hard, kinloom::ProgressNodeType::Normal}) {
        const bool hard = node == kinloom::ProgressNodeType::Hard;
        SCOPED_TRACE(hard ? "hard" : "normal");
        MakeLevel(Kind::Plain, 20);
        auto& e = LifeTime();
        // The entrancer reads this entry through a reference captured below. It lives to the end
        // of the round, after the entrancer has been removed.
        kinloom::ProgressLevelData entry(node, "level_1", 0, 0, false, 0, 0, 1);
        e.GetProgressLevelDataFunc = [&entry] { return &entry; };
        e.ConfigureInitialView();
        // Taken after ConfigureInitialView, which places the camera, so a later difference comes
        // from the entrance itself.
        const engine::Vec3 startCam = camera->GetSceneObject().GetTransform().GetPosition();
        bool done = false;
        auto entrance = e.AnimateEntrance();
        entrance.OnComplete(*camera, [&done] { done = true; });
        // -1 means not seen yet. Each value is set once, on the first frame that shows the change,
        // so a later flicker cannot overwrite it.
        float bannerOn = -1, bannerOff = -1, camMoves = -1;
        const float start = Now();
        // Stepped by hand instead of through Run, since the banner and camera must be sampled on
        // every frame. The limit of 20 game seconds ends an entrance that does not complete, and
        // the ASSERT below then fails.
        while (!done && Now() - start < 20) {
            Step();
            const float t = Now() - start;
            const bool shown = hardIntro->GroupAlpha() > 0;
            if (shown && bannerOn < 0) bannerOn = t;
            if (!shown && bannerOn >= 0 && bannerOff < 0) bannerOff = t;
            if (camMoves < 0 && camera->GetSceneObject().GetTransform().GetPosition() != startCam) camMoves = t;
        }
        ASSERT_TRUE(done);
        if (hard) {
            ASSERT_GE(bannerOn, 0);
            ASSERT_GE(bannerOff, bannerOn);
            // A banner gone at 2.0 seconds calls for a first camera movement between 2.65 and
            // 2.75. The tolerance is needed because both moments are seen only at frame steps.
            EXPECT_NEAR(camMoves - bannerOff, 0.7f, 0.05f) << "the pause follows the banner";
        } else {
            EXPECT_LT(bannerOn, 0);
        }
        e.GetSceneObject().RemoveComponent(e);
        levelManager->DestroyCurrentLevel();
        Step();
    }
}

// Follows one challenge entrance from the shown card to the hidden one. HUD positions are recorded
// before the initial view displaces them, so the end can be compared with where they stood and not
// with fixed coordinates.
TEST_F(ModeEntrancesTest, ChallengeEntranceRunsOnceAndPutsTheHudBackWhereItStood) {
    kinloom::Level& level = MakeLevel(Kind::Challenge, 14);
    // 95 seconds is 1 * 60 + 35, hence the "1:35" expected on the real timer while it is still
    // inactive.
    static_cast<kinloom::ChallengeLevel&>(level)._star1MaxDuration = 95;
    auto& e = Challenge();
    const engine::Vec2 hintsAt = Anchored(*hints), barAt = Anchored(*bar);
    EXPECT_FLOAT_EQ(popup->AnimateShow().Duration(), 0.4f);
    // Gives the card's 0.4 second show time to play before its timer's position is read as the
    // start of the flight.
    Step(40);
    e.ConfigureInitialView();
    // The hints wait 430 below their place and the bar 120 above its own; both offsets must be
    // gone at the end.
    EXPECT_FLOAT_EQ(Anchored(*hints).y, hintsAt.y - 430);
    EXPECT_FLOAT_EQ(Anchored(*bar).y, barAt.y + 120);
    EXPECT_FALSE(dummyTimer->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(realTimer->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(realTimer->_timeText->GetText(), "1:35");
    EXPECT_EQ(homeButton->GetSceneObject().GetTransform().GetLocalScale().x, 0);

    // The card's timer is where the flight starts; the real timer is where it ends.
    const engine::Vec3 cardTimerAt = popup->Timer()->GetTransform().GetPosition();
    bool dummyStartedAtCard = false;
    auto first = e.AnimateEntrance();
    // Requested before any frame has passed, so the guard against a repeated start has to take
    // effect in the call itself. An empty sequence comes back, and the first one must still run to
    // its end.
    auto second = e.AnimateEntrance();
    EXPECT_FLOAT_EQ(second.Duration(), 0) << "a second press animates nothing";
    bool done = false;
    first.OnComplete(*camera, [&done] { done = true; });
    while (!done) {
        Step();
        // Once a frame shows the active dummy exactly at the card's timer the flag stays true;
        // later frames, with the dummy in flight, cannot clear it.
        if (dummyTimer->GetSceneObject().IsActiveSelf() && !dummyStartedAtCard)
            dummyStartedAtCard = dummyTimer->GetTransform().GetPosition() == cardTimerAt;
    }
    EXPECT_TRUE(dummyStartedAtCard);
    // Hidden where it landed.
    EXPECT_EQ(dummyTimer->GetTransform().GetPosition(), realTimer->GetTransform().GetPosition());
    // The dummy was built at scale 1 and the real timer at 0.75, so equality here shows that the
    // flight resized it as well.
    EXPECT_EQ(dummyTimer->GetTransform().GetLocalScale(), realTimer->GetTransform().GetLocalScale());
    EXPECT_FALSE(dummyTimer->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(realTimer->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Anchored(*hints), hintsAt);
    EXPECT_EQ(Anchored(*bar), barAt);
    EXPECT_EQ(homeButton->GetSceneObject().GetTransform().GetLocalScale().x, 1);
    EXPECT_FLOAT_EQ(popup->AnimateHide().Duration(), 0.3f);
}

// The blended modes take the intro kind: the header waits scaled away and the timer box hidden until the
// card's timer has flown into it; every other mode enters plainly.
TEST_F(ModeEntrancesTest, LifeTimeTakesTheIntroKindOnlyInTheBlendedModes) {
    // Two blended modes and two others go through the same steps, and intro selects which
    // expectations hold.
    for (ProgressionMode mode : {ProgressionMode::BlendChallenge, ProgressionMode::BlendHard, ProgressionMode::Normal, ProgressionMode::Time}) {
        const bool intro = mode == ProgressionMode::BlendChallenge || mode == ProgressionMode::BlendHard;
        SCOPED_TRACE(static_cast<int>(mode));
        UseMode(mode);
        MakeLevel(Kind::Plain, 12);
        // Sets a known starting state, so a box found inactive after ConfigureInitialView was
        // hidden by that call.
        timerBox->SetActive(true);
        auto& e = LifeTime();
        // The 75 is the level's time in seconds, which the dummy must show as "1:15".
        kinloom::ProgressLevelData entry(kinloom::ProgressNodeType::Normal, "level_1", 0, 75, false, 0, 0, 1);
        e.GetProgressLevelDataFunc = [&entry] { return &entry; };
        e.ConfigureInitialView();
        EXPECT_EQ(timerBox->GetSceneObject().IsActiveSelf(), !intro);
        EXPECT_EQ(levelView->GetTransform().GetLocalScale().x, intro ? 0 : 1);
        auto entrance = e.AnimateEntrance();
        bool done = false;
        entrance.OnComplete(*camera, [&done] { done = true; });
        while (!done) Step();
        // Holds for both kinds: a plain entrance left the box visible, an intro has to bring it
        // back.
        EXPECT_TRUE(timerBox->GetSceneObject().IsActiveSelf());
        // The stage size 12 lies within 8 to 16, so it is not clamped, and the slider reads 1 -
        // (12 - 8) / 8 = 0.5 whichever kind was taken.
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 12);
        EXPECT_NEAR(zoom->Value(), 0.5f, 1e-4f);
        if (intro) {
            EXPECT_EQ(dummyTimer->GetTransform().GetPosition(), timerBox->_timer->GetTransform().GetPosition());
            EXPECT_EQ(dummyTimer->_timeText->GetText(), "1:15") << "the dummy shows the level's time";
            EXPECT_FALSE(dummyTimer->GetSceneObject().IsActiveSelf());
            EXPECT_EQ(levelView->GetTransform().GetLocalScale().x, 1);
        }
        e.GetSceneObject().RemoveComponent(e);
        levelManager->DestroyCurrentLevel();
        Step();
    }
}

}  // namespace
}  // namespace modetest
