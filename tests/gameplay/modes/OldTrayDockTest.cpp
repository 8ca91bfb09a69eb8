#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "gameplay/TrayDock.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/HintView.h"
#include "gameplay/modes/ChallengePlayFixture.h"
#include "gameplay/modes/DailyLoopFixture.h"
#include "gameplay/modes/StoryLoopFixture.h"
#include "gameplay/modes/TimedLoopFixture.h"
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

// A shipped daily level on a screen shape: when its entrance ends, every slot of the first stage stands on the
// screen, between the tray's top and the clue list. The first stages of 104 need more room than the zoom's
// limit gives (it runs into the power-up row above), and on the wide screen its whole tree frames closer than
// the stage (the tree's margins are the smaller), which once left the lowest rows under the tray.
struct DailyEntranceCase {
    const char* key;
    int width, height;
};

class DailyEntranceTest : public dailytest::DailyLoopTest, public testing::WithParamInterface<DailyEntranceCase> {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({GetParam().width, GetParam().height}));
        DailyLoopTest::SetUp();
        Daily().SetLevelLists({GetParam().key}, {GetParam().key});
    }
    testsupport::TempDir shots;
};

TEST_P(DailyEntranceTest, TheFirstStageOpensWithEverySlotOnScreenAboveTheTrayAndUnderTheClues) {
    const DailyEntranceCase& c = GetParam();
    OpenDaily();
    if (HasFatalFailure()) return;
    testsupport::ExpectShot(GetEngine(), shots, std::string("old_daily_entrance_") + c.key + "_" + ScreenName({c.width, c.height}) + ".png");
    gameplaytest::ExpectTrayDocked(*camera, Lvl(), static_cast<float>(c.width), static_cast<float>(c.height));
    auto* hints = Find<kinloom::HintView>();
    ASSERT_NE(hints, nullptr);
    const float cluesBottom = hints->GetSceneObject().GetRectTransform()->GetWorldRect().yMin();
    for (const auto& slot : Lvl().PersonSlots()) {
        if (!slot || slot->ActiveSublevel().Get() != Lvl().ActiveSublevel().Get()) continue;
        const engine::Rect box = gameplaytest::OnScreen(*camera, slot->GetBounds());
        const std::string name = slot->GetSceneObject().GetName();
        EXPECT_GE(box.xMin(), -1) << name << " off the left";
        EXPECT_LE(box.xMax(), c.width + 1) << name << " off the right";
        EXPECT_LE(box.yMax(), cluesBottom + 1) << name << " under the clue list";
    }

    // A card lifted off the tray (kept readable, so larger than a slot) and carried over a slot covers that slot.
    kinloom::Person& card = *Tray().DrawerPersons().front();
    kinloom::PersonSlot* slot = SlotOf(card.ID());
    ASSERT_NE(slot, nullptr);
    const engine::Vec3 from = card.GetTransform().GetPosition(), to = slot->GetTransform().GetPosition();
    Do(&engine::InputScript::Press, from);
    for (float t : {0.1f, 0.5f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
    Step(2);
    testsupport::ExpectShot(GetEngine(), shots, std::string("old_daily_mid_drag_") + c.key + "_" + ScreenName({c.width, c.height}) + ".png");
    EXPECT_NEAR(card.GetBounds().Size().y, slot->GetBounds().Size().y, 0.15f * slot->GetBounds().Size().y) << "the lifted card over its slot";
    Do(&engine::InputScript::Release, from);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DailyEntranceTest,
                         testing::Values(DailyEntranceCase{"level_104", 720, 1280}, DailyEntranceCase{"level_104", 1280, 720},
                                         DailyEntranceCase{"level_111", 1280, 720}, DailyEntranceCase{"level_101", 720, 1280}),
                         [](const testing::TestParamInfo<DailyEntranceCase>& info) {
                             return std::string(info.param.key) + "_" + ScreenName({info.param.width, info.param.height});
                         });

}  // namespace
