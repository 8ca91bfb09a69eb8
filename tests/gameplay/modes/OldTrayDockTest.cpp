#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "gameplay/TrayDock.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/HintView.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/ChallengePlayFixture.h"
#include "gameplay/modes/DailyLoopFixture.h"
#include "gameplay/modes/StoryLoopFixture.h"
#include "gameplay/modes/TimedLoopFixture.h"
#include "features/challenges/DailyChallengeLevelList.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

namespace {

struct ScreenCase {
    int width, height;
};
std::string ScreenName(const ScreenCase& screen) { return std::to_string(screen.width) + "x" + std::to_string(screen.height); }
std::string SizeName(const testing::TestParamInfo<ScreenCase>& info) { return ScreenName(info.param); }
const auto kScreens = testing::Values(ScreenCase{720, 1280}, ScreenCase{1280, 720});

// A mode's level played stage by stage: each stage's tray comes up docked where the camera now looks, whatever
// the banner or the framing did since the level was built.
template <class Loop>
class TrayDockTest : public Loop, public testing::WithParamInterface<ScreenCase> {
protected:
    void UseScreen() {
        this->GetEngine().template Module<engine::RenderSystem>().SetBackend(
            engine::MakeOffscreenBackend({this->GetParam().width, this->GetParam().height}));
    }
    // Once a stage is `playable` and has settled, checks its tray and takes its picture, then solves it.
    void WalkStages(const std::string& mode, const std::function<bool()>& playable, int settleFrames, const std::function<void()>& beforeCheck = {}) {
        const int stages = this->Lvl().SublevelCount();
        ASSERT_GE(stages, 2);
        for (int stage = 1; stage <= stages; ++stage) {
            ASSERT_TRUE(this->StepUntil([&] { return this->Lvl().ActiveSublevel()->SublevelNumber() == stage && playable(); }, 60 * 10));
            this->Step(settleFrames);
            const std::string name = "old_" + mode + "_tray_" + ScreenName(this->GetParam()) + "_stage" + std::to_string(stage);
            SCOPED_TRACE(name);
            if (beforeCheck) beforeCheck();
            gameplaytest::ExpectTrayDocked(*this->camera, this->Lvl(), this->GetParam().width, this->GetParam().height);
            testsupport::ExpectShot(this->GetEngine(), shots, name + ".png");
            if (stage < stages) this->SolveSublevel();
        }
    }
    bool DraggerOn() { return this->template Find<kinloom::PersonDragger>()->IsEnabled(); }
    testsupport::TempDir shots;
};

// A shipped challenge.
class ChallengeTrayDockTest : public TrayDockTest<challengetest::ChallengePlayTest> {
protected:
    void SetUp() override {
        UseScreen();
        shipped = true;
        ChallengePlayTest::SetUp();
    }
};

TEST_P(ChallengeTrayDockTest, EveryStageShowsItsTrayAlongTheBottomWithItsCardsOnScreen) {
    Play();
    if (HasFatalFailure()) return;
    WalkStages("challenge", [&] { return !clock->IsPaused(); }, 30, [&] { clock->SetTimeLeft(100); });
}

INSTANTIATE_TEST_SUITE_P(Screens, ChallengeTrayDockTest, kScreens, SizeName);

// A shipped story.
using StoryTrayDockTest = TrayDockTest<storytest::StoryLoopTest>;

TEST_P(StoryTrayDockTest, EveryStageShowsItsTrayAlongTheBottomClearOfTheSlots) {
    UseScreen();
    OpenStory(kClassic);
    WalkStages("story", [&] { return DraggerOn(); }, 120);
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryTrayDockTest, kScreens, SizeName);

// The timed loop: its plain entrance docks the first tray as well.
using TimedTrayDockTest = TrayDockTest<gameplaytest::TimeModeLoopTest>;

TEST_P(TimedTrayDockTest, EveryStageShowsItsTrayAlongTheBottomClearOfTheSlots) {
    UseScreen();
    StartCore();
    UseTimedLevel(gameplaytest::kTwoSublevels, kinloom::ProgressionMode::Time, kinloom::ProgressNodeType::Normal, 90);
    OpenTimed();
    WalkStages("timed", [&] { return DraggerOn(); }, 120);
}

INSTANTIATE_TEST_SUITE_P(Screens, TimedTrayDockTest, kScreens, SizeName);

// The shipped daily level with the most slots: the camera frames its stages from far out, yet its tray's
// cards stay readable and the dock's line runs along their top.
class DailyTrayDockTest : public TrayDockTest<dailytest::DailyLoopTest> {
protected:
    void SetUp() override {
        UseScreen();
        DailyLoopTest::SetUp();
        Daily().SetLevelLists({"level_101"}, {"level_101"});
    }
};

TEST_P(DailyTrayDockTest, EveryStageOfTheLargestDailyLevelShowsReadableCardsUnderTheDocksLine) {
    OpenDaily();
    if (HasFatalFailure()) return;
    auto* dock = Find<kinloom::GameplayDrawerDockView>();
    ASSERT_NE(dock, nullptr);
    WalkStages("daily", [&] { return DraggerOn(); }, 120, [&] {
        gameplaytest::ExpectTrayCardsReadable(*camera, Lvl(), static_cast<float>(GetParam().height), 0.07f,
                                              dock->GetSceneObject().GetRectTransform());
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyTrayDockTest, kScreens, SizeName);

// Every shipped daily level on a screen shape: when its entrance ends, every slot of the first stage stands in
// the band the views leave free. The first stage of 104 needs a wider zoom than the slider's own range (it ran
// into the power-up row above), and on the wide screen its whole tree frames closer than the stage (the tree's
// margins are the smaller), which once left the lowest rows under the tray.
class DailyEntranceTest : public dailytest::DailyLoopTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({GetParam().width, GetParam().height}));
        DailyLoopTest::SetUp();
    }
    testsupport::TempDir shots;
};

TEST_P(DailyEntranceTest, TheFirstStageOpensWithEverySlotInTheBandTheViewsLeaveFree) {
    const ScreenCase& c = GetParam();
    const auto& keys = kinloom::DailyChallengeLevelList::Shipped().Levels;
    ASSERT_GE(keys.size(), 20u);
    for (const std::string& key : keys) {
        const std::string which = key + "_" + ScreenName(c);
        if (loop) {
            engine::SceneManager::Current().LoadScene("MainMenuScene");
            ASSERT_TRUE(StepUntil([&] { return !GetEngine().GetWorld().FindFirstObjectOfType<kinloom::GameplayDailyChallengeManager>(false); }, 60));
        }
        Daily().SetLevelLists({key}, {key});
        OpenDaily();
        if (HasFatalFailure()) return;
        testsupport::ExpectShot(GetEngine(), shots, "old_daily_entrance_" + which + ".png");
        gameplaytest::ExpectStageInOldFreeBand(GetEngine().GetWorld(), *camera, Lvl(), static_cast<float>(c.width),
                                               static_cast<float>(c.height), which);
        // The slider shows the size the stage opened at, however far out that is, so it can take the player back.
        const float opened = camera->GetOrthographicSize();
        EXPECT_GE(loop->CamOrthoMax(), opened - 1e-3f) << which;
        if (auto* zoom = Find<kinloom::ZoomSliderView>(); zoom && zoom->IsVisible()) {
            loop->OnZoomSliderValueChanged(zoom->Value());
            EXPECT_NEAR(camera->GetOrthographicSize(), opened, 1e-2f) << which << ": the slider's place gives another size";
        }

        // A card lifted off the tray (kept readable, so larger than a slot) and carried over a slot covers that slot.
        kinloom::Person& card = *Tray().DrawerPersons().front();
        kinloom::PersonSlot* slot = SlotOf(card.ID());
        ASSERT_NE(slot, nullptr) << which;
        const engine::Vec3 from = card.GetTransform().GetPosition(), to = slot->GetTransform().GetPosition();
        Do(&engine::InputScript::Press, from);
        for (float t : {0.1f, 0.5f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
        Step(2);
        if (key == "level_104") testsupport::ExpectShot(GetEngine(), shots, "old_daily_mid_drag_" + which + ".png");
        EXPECT_NEAR(card.GetBounds().Size().y, slot->GetBounds().Size().y, 0.15f * slot->GetBounds().Size().y) << which << ": the lifted card over its slot";
        Do(&engine::InputScript::Release, from);
        Step(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyEntranceTest, testing::Values(ScreenCase{720, 1280}, ScreenCase{540, 960}, ScreenCase{1280, 720}),
                         SizeName);

}  // namespace
