#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"
#include "gameplay/TrayDock.h"
#include "gameplay/modes/ChallengePlayFixture.h"
#include "gameplay/modes/StoryLoopFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

namespace {

struct ScreenCase {
    int width, height;
};
std::string SizeName(const testing::TestParamInfo<ScreenCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
const auto kScreens = testing::Values(ScreenCase{720, 1280}, ScreenCase{1280, 720});

// A shipped challenge and a shipped story played stage by stage: each stage's tray comes up docked where the
// camera now looks, whatever the banner or the framing did since the level was built.
class ChallengeTrayDockTest : public challengetest::ChallengePlayTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({GetParam().width, GetParam().height}));
        shipped = true;
        ChallengePlayTest::SetUp();
    }
    testsupport::TempDir dir;
};

TEST_P(ChallengeTrayDockTest, EveryStageShowsItsTrayAlongTheBottomWithItsCardsOnScreen) {
    Play();
    if (HasFatalFailure()) return;
    const int stages = Lvl().SublevelCount();
    ASSERT_GE(stages, 2);
    for (int stage = 1; stage <= stages; ++stage) {
        ASSERT_TRUE(StepUntil([&] { return Lvl().ActiveSublevel()->SublevelNumber() == stage && !clock->IsPaused(); }, 60 * 10));
        Step(30);
        const std::string name = "old_challenge_tray_" + SizeName({GetParam(), 0}) + "_stage" + std::to_string(stage);
        SCOPED_TRACE(name);
        clock->SetTimeLeft(100);
        gameplaytest::ExpectTrayDocked(*camera, Lvl(), GetParam().width, GetParam().height);
        testsupport::ExpectShot(GetEngine(), dir, name + ".png");
        if (stage < stages) SolveSublevel();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ChallengeTrayDockTest, kScreens, SizeName);

class StoryTrayDockTest : public storytest::StoryLoopTest, public testing::WithParamInterface<ScreenCase> {
protected:
    testsupport::TempDir dir;
};

TEST_P(StoryTrayDockTest, EveryStageShowsItsTrayAlongTheBottomClearOfTheSlots) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({GetParam().width, GetParam().height}));
    OpenStory(kClassic);
    const int stages = Lvl().SublevelCount();
    ASSERT_GE(stages, 2);
    for (int stage = 1; stage <= stages; ++stage) {
        ASSERT_TRUE(StepUntil([&] { return Lvl().ActiveSublevel()->SublevelNumber() == stage && Find<kinloom::PersonDragger>()->IsEnabled(); }, 60 * 10));
        Step(120);
        const std::string name = "old_story_tray_" + SizeName({GetParam(), 0}) + "_stage" + std::to_string(stage);
        SCOPED_TRACE(name);
        gameplaytest::ExpectTrayDocked(*camera, Lvl(), GetParam().width, GetParam().height);
        testsupport::ExpectShot(GetEngine(), dir, name + ".png");
        if (stage < stages) SolveSublevel();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryTrayDockTest, kScreens, SizeName);

}  // namespace
