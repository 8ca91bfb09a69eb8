#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLine.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/ui/TimerView.h"
#include "foundation/util/IntExtension.h"
#include "support/GameEngineFixture.h"
#include "support/RaceSample.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1798365600;

// The old menu's progress popup as the scene builds it (five rows, three prize boxes), for a race of five levels
// from level 12 on a clock of the test's; racers stand still at the levels they are given unless a completion
// second says otherwise.
class RaceProgressPopupTest : public testsupport::GameEngineFixture {
protected:
    RaceProgressPopupTest() {
        engine::Clock::SetGame(&clock);
        engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        popup = &RaceProgressPopup::Build(canvas);
        RaceConfigRepo config;
        for (const auto& id : {"p", "a", "b", "c", "d"}) config._raceIdConfigs.push_back({id, "#3366CC"});
        races.SetRaceConfig(config);
        popup->_raceKeeper = &races;
        popup->CloseCallback.Add(*popup, [this] { ++closes; });
        Step();
    }
    ~RaceProgressPopupTest() override { engine::Clock::SetGame(nullptr); }

    RaceData Race(std::vector<std::string> ids, size_t player, int levels) { return testsupport::SampleRace(std::move(ids), player, levels, kNow); }
    RaceProgressLineNew& Line(size_t i) { return *popup->progressLines.at(i); }
    std::string Rank(size_t i) { return Line(i).PlayerBall()->rankText->GetText(); }
    float BallX(size_t i) { return Line(i).PlayerBall()->GetSceneObject().GetRectTransform()->GetAnchoredPosition().x; }
    float CloseScale() { return popup->_closeButton->GetSceneObject().GetTransform().GetLocalScale().x; }
    engine::RectTransform& Card() { return *popup->_contentRectTransform; }
    size_t StartCopies() {
        size_t n = 0;
        popup->prepareGroup->VisitTree(true, [&n](engine::SceneObject& o) {
            n += o.IsAlive() && o.GetName() == "StartCopy";
            return true;
        });
        return n;
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    GameRaceManager races;
    RaceProgressPopup* popup = nullptr;
    int closes = 0;
};

// The rows run along x, from 30 at the start to 432.5 at the finish.
TEST_F(RaceProgressPopupTest, TheOldRowsRunTheirBallsAlongXAndLeaveABallNearItsPlaceAlone) {
    RaceProgressLineNew& line = Line(0);
    ASSERT_TRUE(dynamic_cast<RaceProgressLine*>(&line));
    const float y = line.PlayerBall()->GetSceneObject().GetRectTransform()->GetAnchoredPosition().y;
    for (auto [progress, x] : {std::pair{0.f, 30.f}, {1.f, 432.5f}, {0.5f, 231.25f}}) {
        line.SetBallPlayerProgress(progress);
        EXPECT_NEAR(BallX(0), x, 1e-3) << progress;
        EXPECT_EQ(line.PlayerBall()->GetSceneObject().GetRectTransform()->GetAnchoredPosition().y, y);
    }
    const float unit = 1 / (432.5f - 30);
    EXPECT_FALSE(line.AnimateBallPlayerProgress(0.5f + 0.9f * unit).IsValid());
    engine::tween::Tween move = line.AnimateBallPlayerProgress(0.75f);
    ASSERT_TRUE(move.IsValid());
    Step(30);
    EXPECT_NEAR(BallX(0), 30 + 402.5f * 0.75f, 1e-3) << "there within 0.4 s";
}

// The player's place in the join order decides who arrives: everyone after it, one by one; a racer that jumped
// two levels ahead shows its level from the start with its ball still at the start line.
TEST_F(RaceProgressPopupTest, TheMatchmakingReadiesTheRacersAfterThePlayerThenTheRaceViewRefreshes) {
    popup->_matchPlayerReadyDurationRange = RandomRangeFloat(0.2f, 0.2f);
    struct Case {
        size_t player;
        std::vector<bool> waiting;
        float duration;  // until the close button has grown
    } cases[] = {
        {0, {false, true, true, true}, 5.65f},
        {2, {false, false, false, true}, 4.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player at " + std::to_string(c.player));
        RaceData race = Race({"a", "b", "c"}, c.player, 0);
        race._bots = {{"a", 2, {}}, {"b", 1, {}}, {"c", 0, {}}};
        engine::tween::Sequence show = popup->AnimateShowMatchmaking(race);
        EXPECT_NEAR(show.Duration(), c.duration, 1e-3);
        EXPECT_TRUE(popup->IsShow());
        EXPECT_EQ(CloseScale(), 0);
        EXPECT_FALSE(Line(4).GetSceneObject().IsActiveSelf()) << "four racers for five rows";
        const size_t a = c.player == 0 ? 1 : 0;
        EXPECT_EQ(Line(a).progressText->GetText(), "Level 13");
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Line(i).waitingText->GetSceneObject().IsActiveSelf(), c.waiting[i]) << i;
            EXPECT_EQ(Line(i).PlayerBall()->GetSceneObject().GetTransform().GetLocalScale().x, c.waiting[i] ? 0 : 1) << i;
        }
        for (int frame = 0; frame < 60 * 6 && show.IsActive(); ++frame) {
            for (size_t i = 0; i < 4; ++i) {
                ASSERT_EQ(Rank(i), "") << i;
                ASSERT_EQ(Line(i).ActiveMedal(), -1) << i;
                ASSERT_NEAR(BallX(i), 30, 1e-3) << i;
            }
            Step();
        }
        EXPECT_FALSE(show.IsActive());
        EXPECT_EQ(CloseScale(), 1);
        EXPECT_FALSE(popup->IsMatchmaking());
        EXPECT_TRUE(popup->IsRefreshing());
        EXPECT_EQ(StartCopies(), 0u);
        for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Line(i).waitingText->GetSceneObject().IsActiveSelf()) << i;
        EXPECT_EQ(popup->prepareGroup->GetTransform().GetLocalScale().x, 0);
        EXPECT_EQ(popup->descriptionGroup->GetTransform().GetLocalScale().x, 1);
        popup->AnimateHide().Complete();
    }
}

// Closed or shown again halfway, the matchmaking leaves no copy of its start text and no refresh behind.
TEST_F(RaceProgressPopupTest, AMatchmakingCutShortLeavesNothingRunning) {
    RaceData race = Race({"a", "b", "c"}, 0, 0);
    for (bool showAgain : {false, true}) {
        SCOPED_TRACE(showAgain ? "shown again" : "closed");
        (void)popup->AnimateShowMatchmaking(race);
        Step(60);
        ASSERT_TRUE(popup->IsMatchmaking());
        if (showAgain) {
            (void)popup->AnimateShowProgress(race);
            EXPECT_TRUE(popup->IsRefreshing()) << "the new show's own refresh";
        } else {
            popup->_closeButton->Press();
            Step(60);
            EXPECT_FALSE(popup->IsShow());
            EXPECT_FALSE(popup->IsRefreshing());
            EXPECT_EQ(closes, 1);
        }
        EXPECT_FALSE(popup->IsMatchmaking());
        Step();
        EXPECT_EQ(StartCopies(), 0u);
        popup->AnimateHide().Complete();
    }
}

TEST_F(RaceProgressPopupTest, TheRaceViewShowsLevelsRanksMedalsAndTakenPrizesAfterMovingUpFromBelow) {
    RaceData race = Race({"a", "b", "c"}, 2, 3);
    race._bots = {{"a", 5, {}}, {"b", 5, {}}, {"c", 0, {}}};
    (void)popup->AnimateShowProgress(race);
    EXPECT_EQ(Card().GetAnchoredPosition(), engine::Vec2(0, -120));
    EXPECT_EQ(Card().GetLocalScale().x, 0);
    struct Row {
        size_t line;
        std::string level;  // "" when the label is hidden
        std::string rank;
        int medal;
    } rows[] = {
        {0, "", "1st", 0},           // finished: its medal instead of its level
        {1, "", "2nd", 1},
        {2, "Level 14", "3rd", -1},  // the player, 3 levels behind two racers with 5
        {3, "Level 11", "", -1},     // no level yet: no rank
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(Line(r.line).progressText->GetSceneObject().IsActiveSelf(), !r.level.empty());
        if (!r.level.empty()) {
            EXPECT_EQ(Line(r.line).progressText->GetText(), r.level);
        }
        EXPECT_EQ(Rank(r.line), r.rank);
        EXPECT_EQ(Line(r.line).ActiveMedal(), r.medal);
    }
    EXPECT_TRUE(Line(2).PlayerBall()->youBalloon->IsActiveSelf());
    EXPECT_NEAR(BallX(2), 30 + 402.5f * 0.6f, 1e-3);
    EXPECT_TRUE(popup->rewardBoxes[0]->IsTaken());
    EXPECT_TRUE(popup->rewardBoxes[1]->IsTaken());
    EXPECT_FALSE(popup->rewardBoxes[2]->IsTaken());
    EXPECT_EQ(popup->timerView->_timerText->GetText(), IntExtension::FormatTime(3540));
    Step(60);
    EXPECT_EQ(Card().GetAnchoredPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(Card().GetLocalScale().x, 1);
}

// The race time running out hides the popup at the next tick without a close; until then each second moves
// the standings on.
TEST_F(RaceProgressPopupTest, TheStandingsRefreshOnceASecondAndThePopupHidesItselfWhenTheTimeIsUp) {
    RaceData race = Race({"a", "b", "c"}, 0, 1);
    race._bots = {{"a", 0, {90}}, {"b", 0, {}}, {"c", 0, {}}};
    (void)popup->AnimateShowProgress(race);
    Step(60);
    ASSERT_EQ(Rank(1), "");
    clock.Advance(engine::TimeSpan::FromSeconds(40));  // racer "a" does its level at 90 s
    Step(50);
    EXPECT_EQ(Rank(1), "") << "not before the next second";
    Step(15);
    EXPECT_EQ(Rank(1), "2nd");
    const float x = BallX(1);
    Step(30);
    EXPECT_GT(BallX(1), x) << "the ball runs to its new place";

    clock.Advance(engine::TimeSpan::FromSeconds(3600));
    ASSERT_TRUE(StepUntil([&] { return !popup->IsShow(); }, 61)) << "hidden within a second";
    EXPECT_FALSE(popup->IsRefreshing());
    EXPECT_EQ(closes, 0);
}

}  // namespace
