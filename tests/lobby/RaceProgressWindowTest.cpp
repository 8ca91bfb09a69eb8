#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLineNew.h"
#include "features/race/RaceProgressWindow.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/ui/TimerView.h"
#include "foundation/util/DateTimeExtension.h"
#include "support/GameEngineFixture.h"
#include "support/RaceSample.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1798365600;

// The progress window as the registry builds it (five lines, three prize boxes), shown for a race of five
// levels from level 12 on a clock of the test's. Racers stand still at the levels they are given unless a
// completion second says otherwise.
class RaceProgressWindowTest : public testsupport::GameEngineFixture {
protected:
    RaceProgressWindowTest() {
        engine::Clock::SetGame(&clock);
        engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        window = engine::Instantiate(*GetEngine().GetRegistry().FindWindow(RaceProgressWindow::Key), &canvas)->GetComponent<RaceProgressWindow>();
        for (const auto& id : {"p", "a", "b", "c", "d"}) config._raceIdConfigs.push_back({id, "#3366CC"});
    }
    ~RaceProgressWindowTest() override { engine::Clock::SetGame(nullptr); }

    RaceData Race(std::vector<std::string> ids, size_t player, int levels) { return testsupport::SampleRace(std::move(ids), player, levels, kNow); }
    RaceProgressLineNew& Line(size_t i) { return *window->progressLines.at(i); }
    std::string Rank(size_t i) { return Line(i).PlayerBall()->rankText->GetText(); }
    float CloseScale() { return window->closeButton->GetSceneObject().GetTransform().GetLocalScale().x; }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    RaceConfigRepo config;
    RaceProgressWindow* window = nullptr;
};

// The player joins at a place of the join order: the lines after it get ready one by one, those up to it are
// ready at once; nobody shows a rank, a medal or a raised ball until the race view.
TEST_F(RaceProgressWindowTest, TheMatchmakingReadiesTheRacersAfterThePlayerOneByOne) {
    window->readyPauseMin = window->readyPauseMax = 0.2f;
    struct Case {
        size_t player;
        std::vector<bool> waiting;
        float duration;  // until the close button has grown
    } cases[] = {
        {0, {false, true, true, true}, 5.65f},
        {2, {false, false, false, true}, 4.25f},
        {3, {false, false, false, false}, 3.55f},  // the player last: nobody waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player at " + std::to_string(c.player));
        RaceData race = Race({"a", "b", "c"}, c.player, 0);
        race._bots = {{"a", 2, {}}, {"b", 1, {}}, {"c", 0, {}}};
        engine::tween::Sequence show = window->AnimateShowMatchmaking(race, &config);
        EXPECT_NEAR(show.Duration(), c.duration, 1e-3);
        EXPECT_EQ(CloseScale(), 0);
        EXPECT_FALSE(Line(4).GetSceneObject().IsActiveSelf()) << "four racers for five lines";
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Line(i).waitingText->GetSceneObject().IsActiveSelf(), c.waiting[i]) << i;
            EXPECT_EQ(Line(i).PlayerBall()->GetSceneObject().GetTransform().GetLocalScale().x, c.waiting[i] ? 0 : 1) << i;
        }
        for (int frame = 0; frame < 60 * 6 && show.IsActive(); ++frame) {
            for (size_t i = 0; i < 4; ++i) {
                ASSERT_EQ(Rank(i), "") << i;
                ASSERT_EQ(Line(i).ActiveMedal(), -1) << i;
                ASSERT_NEAR(Line(i).BallHeight(), Line(i).ballStartHeight, 1e-3) << i;
            }
            Step();
        }
        EXPECT_FALSE(show.IsActive());
        EXPECT_EQ(CloseScale(), 1);
        EXPECT_TRUE(window->IsRefreshing());
        for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Line(i).waitingText->GetSceneObject().IsActiveSelf()) << i;
        EXPECT_EQ(window->prepareGroup->GetTransform().GetLocalScale().x, 0);
        EXPECT_EQ(window->descriptionGroup->GetTransform().GetLocalScale().x, 1);
        window->AnimateHide().Complete();
    }
}

TEST_F(RaceProgressWindowTest, TheRaceViewShowsLevelsRanksMedalsAndTakenPrizes) {
    RaceData race = Race({"a", "b", "c"}, 2, 3);
    race._bots = {{"a", 5, {}}, {"b", 5, {}}, {"c", 0, {}}};
    (void)window->AnimateShowProgress(race, &config);
    struct Row {
        size_t line;
        std::string level;  // "" when the label is hidden
        std::string rank;
        int medal;
    } rows[] = {
        {0, "", "1st", 0},          // finished: its medal instead of its level
        {1, "", "2nd", 1},
        {2, "Level 14", "3rd", -1}, // the player, 3 levels behind two racers with 5
        {3, "Level 11", "", -1},    // no level yet: the one before the start, no rank
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        RaceProgressLineNew& line = Line(r.line);
        EXPECT_EQ(line.progressText->GetSceneObject().IsActiveSelf(), !r.level.empty());
        if (!r.level.empty()) {
            EXPECT_EQ(line.progressText->GetText(), r.level);
        }
        EXPECT_EQ(Rank(r.line), r.rank);
        EXPECT_EQ(line.ActiveMedal(), r.medal);
    }
    EXPECT_TRUE(Line(2).PlayerBall()->youBalloon->IsActiveSelf());
    EXPECT_FALSE(Line(0).PlayerBall()->youBalloon->IsActiveSelf());
    EXPECT_NEAR(Line(2).BallHeight(), Line(2).ballStartHeight + (Line(2).ballEndHeight - Line(2).ballStartHeight) * 0.6f, 1e-3);
    // Box i is taken once the racer ranked i + 1 has finished.
    EXPECT_TRUE(window->rewardBoxes[0]->IsTaken());
    EXPECT_TRUE(window->rewardBoxes[1]->IsTaken());
    EXPECT_FALSE(window->rewardBoxes[2]->IsTaken());
}

TEST_F(RaceProgressWindowTest, TheStandingsRefreshOnceASecondAndTheWindowHidesWhenTheTimeIsUp) {
    RaceData race = Race({"a", "b", "c"}, 0, 1);
    race._bots = {{"a", 0, {90}}, {"b", 0, {}}, {"c", 0, {}}};
    (void)window->AnimateShowProgress(race, &config);
    Step(60);
    ASSERT_EQ(Rank(1), "");
    const std::string time = window->timerView->_timerText->GetText();
    clock.Advance(engine::TimeSpan::FromSeconds(40));  // racer "a" does its level at 90 s
    Step(50);
    EXPECT_EQ(Rank(1), "") << "not before the next second";
    EXPECT_EQ(window->timerView->_timerText->GetText(), time);
    Step(15);
    EXPECT_EQ(Rank(1), "2nd");
    EXPECT_NE(window->timerView->_timerText->GetText(), time);
    const float height = Line(1).BallHeight();
    Step(30);
    EXPECT_GT(Line(1).BallHeight(), height) << "the ball climbs to its new place";

    clock.Advance(engine::TimeSpan::FromSeconds(3600));
    ASSERT_TRUE(StepUntil([&] { return !window->IsShow(); }, 65)) << "hidden at the next tick";
    EXPECT_FALSE(window->IsRefreshing());
}

TEST_F(RaceProgressWindowTest, ABallNearItsPlaceIsNotTweenedAndABadRaceIsShownAsFarAsItGoes) {
    RaceProgressLineNew& line = Line(0);
    line.SetBallPlayerProgress(0.5f);
    const float unit = 1 / (line.ballEndHeight - line.ballStartHeight);
    EXPECT_FALSE(line.AnimateBallPlayerProgress(0.5f + 0.9f * unit).IsValid());
    EXPECT_TRUE(line.AnimateBallPlayerProgress(0.5f + 2 * unit).IsValid());

    // Two racers, one of them unknown to the catalogue, and a single reward.
    RaceData race = Race({"stranger"}, 0, 1);
    race._bots = {{"stranger", 0, {}}};
    race._rewards.resize(1);
    engine::LogCapture log;
    (void)window->AnimateShowProgress(race, &config);
    EXPECT_TRUE(Line(1).GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Line(2).GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(window->rewardBoxes[0]->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(window->rewardBoxes[1]->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3) << "fewer racers, fewer rewards, a racer without a colour";
    Step(70);  // a refresh logs nothing more
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

}  // namespace
