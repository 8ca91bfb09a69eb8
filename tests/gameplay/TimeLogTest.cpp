/*
 * Checks the log of play times, both through real play of a one-sublevel level and on a bare
 * logger. Wins, losses and retries run in the gameplay scene, and the text file in the data folder
 * is read back after each. A win adds a line in a developer build only, and however a log ends,
 * the logger must be free to start the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "foundation/util/DeveloperBuild.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/TimeLogger.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class TimeLogPlayTest : public gameplaytest::GameplaySceneTest {
protected:
    // The level has to be chosen before the scene opens, and the logger exists only once it is
    // open. The pointer is then kept across retries, so the tests rely on that object living
    // through them.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        StartCore();
        UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
        Open();
        logger = Find<TimeLogger>();
        ASSERT_NE(logger, nullptr);
    }
    void Win() {
        SolveSublevel();
        Step(400);
        ASSERT_TRUE(Lvl().IsWin);
    }
    void Lose() {
        // With a single life left, one wrong drag is enough to lose the level.
        Lvl().SetLife(1);
        DragWrong();
        Step(200);
        ASSERT_TRUE(Lvl().IsCompleted);
        ASSERT_FALSE(Lvl().IsWin);
    }
    void Again() {
        manager->Retry();
        ASSERT_TRUE(StepUntil([&] { return Find<PersonDragger>()->IsEnabled(); }));
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string text = testsupport::ReadFile(engine::DataFolder::Path() / "time_log.txt");
        // Only text closed by a line break counts as a line; an unfinished last piece is dropped.
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
        return lines;
    }
    TimeLogger* logger = nullptr;
};

TEST_F(TimeLogPlayTest, EachWinAppendsALineALossWritesNothingAndAReleaseBuildNone) {
    if (!DeveloperBuild::kDefault) {
        Win();
        EXPECT_TRUE(Lines().empty()) << "a player's build keeps no timing log";
        return;
    }
    Win();
    ASSERT_EQ(Lines().size(), 1u);
    // A search backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(Lines()[0].rfind("TIME LOGGER - fixture_level_500: ", 0), 0u) << Lines()[0];
    EXPECT_TRUE(logger->IsStartable());

    Again();
    Lose();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(logger->IsStartable()) << "a loss ends the log without writing";

    Again();
    Win();
    const auto two = Lines();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].rfind("TIME LOGGER - fixture_level_500: ", 0), 0u);
    EXPECT_GT(std::stof(two[0].substr(two[0].rfind(' ') + 1)), 0.f) << "the seconds of play are counted";

    // Switched before the retry, so the whole next run, from the start of its log to the win,
    // happens as in a player's build.
    DeveloperBuild::Set(false);
    Again();
    Win();
    EXPECT_EQ(Lines().size(), 2u) << "a player's build keeps no timing log";
    EXPECT_TRUE(logger->IsStartable());
}

class TimeLoggerWriteTest : public testsupport::GameEngineFixture {};

TEST_F(TimeLoggerWriteTest, AFailedWriteIsPassedOnAndStillEndsTheLog) {
    auto& logger = Create("Logger").AddComponent<TimeLogger>();
    // The folder doesn't exist, so opening the file for writing fails.
    logger._fileName = "no_such_folder/time_log.txt";
    logger.StartLogging("level_3");
    EXPECT_THROW(logger.FinalizeLogging(), std::exception);
    EXPECT_TRUE(logger.IsStartable()) << "the next level can log again";
}

}  // namespace
