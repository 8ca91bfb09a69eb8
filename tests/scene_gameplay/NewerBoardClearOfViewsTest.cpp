#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "RegularLoopFixture.h"
#include "engine/DateTime.h"
#include "engine/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/TrayDock.h"
#include "gameplay/ZoomSliderView.h"
#include "platform/BannerChecker.h"
#include "platform/SafeAreaService.h"
#include "foundation/config/DataEditor.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/model/Sublevel.h"
#include "scene_gameplay/HintViewNew.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "support/ScreenBox.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using testsupport::OnScreen;

namespace {

using gameplaytest::Overlap;

// The lowest and highest edges of what shows in the object's hierarchy (its count badge among them).
std::pair<float, float> SpanOf(engine::SceneObject& object) {
    float low = 1e9f, high = -1e9f;
    for (auto* rect : object.GetComponentsInChildren<engine::RectTransform>())
        if (rect->GetSceneObject().IsActiveInHierarchy()) {
            low = std::min(low, rect->GetWorldRect().y);
            high = std::max(high, rect->GetWorldRect().yMax());
        }
    return {low, high};
}

struct BoardCase {
    const char* name;
    int width, height;
    bool daily;
};

class NewerBoardClearOfViewsTest : public looptest::RegularLoopTest, public testing::WithParamInterface<BoardCase> {};

// Level 32 and the daily challenge are the widest boards: they open with every slot on the screen and clear of
// the zoom slider; the power-up buttons stand above the clue list, and the list above the banner's strip.
TEST_P(NewerBoardClearOfViewsTest, ALargeBoardOpensClearOfTheViewsAndTheViewsClearOfTheBanner) {
    const BoardCase c = GetParam();
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({c.width, c.height}));
    if (c.daily) {
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
        Progress().SetLevelNumber(40, false);
        ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
        ASSERT_TRUE(Global().Resolve<kinloom::GameService>().LaunchDailyChallenge(engine::DateTime(2026, 12, 29)));
        ASSERT_TRUE(StepUntil([&] { return Ready(); }, 900));
    } else {
        Launch(32);
    }
    Step(60);
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, std::string("newer_") + c.name + ".png");

    auto* view = GetEngine().GetWorld().FindFirstObjectOfType<RegularGameplayView>(true);
    ASSERT_NE(view, nullptr);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const bool zoom = view->zoomView && view->zoomView->GetSceneObject().IsActiveInHierarchy();
    const engine::Rect zoomRect = zoom ? view->zoomView->GetSceneObject().GetRectTransform()->GetWorldRect() : engine::Rect{};
    int shown = 0;
    for (const auto& slot : Lvl().PersonSlots()) {
        if (!slot || !slot->GetSceneObject().IsActiveInHierarchy()) continue;
        ++shown;
        const engine::Rect r = OnScreen(Camera(), slot->GetBounds());
        SCOPED_TRACE(slot->GetName());
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.xMax(), w);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.yMax(), h);
        if (zoom) EXPECT_FALSE(Overlap(r, zoomRect)) << "a slot lies under the zoom slider";
    }
    EXPECT_GT(shown, 3);

    ASSERT_NE(view->hintView.Get(), nullptr);
    ASSERT_NE(view->hintView->_backgroundRenderer.Get(), nullptr);
    const engine::Rect panel = view->hintView->_backgroundRenderer->GetRectTransform()->GetWorldRect();
    for (const auto& button : view->powerUpButtons)
        if (button && button->GetSceneObject().IsActiveInHierarchy())
            EXPECT_GE(SpanOf(button->GetSceneObject()).first, panel.yMax() - 0.5f) << "a power-up button overlaps the clue list";
    EXPECT_LE(panel.y, 0.5f) << "without a banner the list sits on the screen's bottom";

    // The board is framed from far out, its tray is not: the cards stay readable, above the clue list.
    gameplaytest::ExpectTrayCardsReadable(Camera(), Lvl(), h, 0.07f, nullptr);
    for (const auto& card : Lvl().ActiveSublevel()->GetPersonDrawer()->DrawerPersons())
        if (card) EXPECT_GE(OnScreen(Camera(), card->GetBounds()).y, panel.yMax() - 1) << card->ID() << " over the clue list";

    // The banner comes (the stand-in shows none unless it fills, so its room is asked for directly): the list
    // and the buttons rise above its strip.
    SafeAreaService::RefreshSafeArea(true);
    Step(3);
    const float strip = BannerChecker::GetBannerHeightPixels();
    ASSERT_GT(strip, 0.f);
    const engine::Rect lifted = view->hintView->_backgroundRenderer->GetRectTransform()->GetWorldRect();
    EXPECT_NEAR(lifted.y, strip, 0.5f) << "the banner covers the bottom of the clue list";
    EXPECT_NEAR(lifted.height, panel.height, 0.5f);
    for (const auto& button : view->powerUpButtons)
        if (button && button->GetSceneObject().IsActiveInHierarchy()) EXPECT_GE(SpanOf(button->GetSceneObject()).first, lifted.yMax() - 0.5f);
    testsupport::ExpectShot(GetEngine(), dir, std::string("newer_") + c.name + "_banner.png");
    SafeAreaService::RefreshSafeArea(false);
    Step(3);
    EXPECT_NEAR(view->hintView->_backgroundRenderer->GetRectTransform()->GetWorldRect().y, panel.y, 0.5f) << "the list goes back down";
}

INSTANTIATE_TEST_SUITE_P(Boards, NewerBoardClearOfViewsTest,
                         testing::Values(BoardCase{"level32_720x1280", 720, 1280, false}, BoardCase{"level32_1280x720", 1280, 720, false},
                                         BoardCase{"daily_720x1280", 720, 1280, true}, BoardCase{"daily_1280x720", 1280, 720, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    int width, height;
};

class NewerFirstStageTest : public looptest::RegularLoopTest, public testing::WithParamInterface<ScreenCase> {};

// Every shipped main level opens its first stage in the band the views leave free: on the screen, under the
// header, above the tray, the power-up buttons and the clue list, clear of the zoom slider while it shows; and
// the slider's far end reaches the size the stage opened at.
TEST_P(NewerFirstStageTest, EveryMainLevelOpensItsFirstStageInTheBandTheViewsLeaveFree) {
    const ScreenCase c = GetParam();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({c.width, c.height}));
    Launch(2);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto records = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(records.size(), 100u);
    testsupport::TempDir dir;
    for (const auto& record : records) {
        const std::string which = record->GetId() + " at " + std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(which);
        // Whichever board was in play (a couple level's or a tree's) is gone before the next one counts.
        engine::Ref<Level> before(State() ? State()->CurrentLevel() : nullptr);
        engine::Ref<CoupleLevel> beforeCouple(State() ? State()->CoupleLevel() : nullptr);
        // The retry's road: the level in play ends and the current main level, now this one, loads in its place.
        Progress().SetLevelNumber(record->LevelNumber, false);
        General().OnRetryClicked();
        // Its entrance has ended once the level has started (a tutorial may hold the level's readiness after).
        ASSERT_TRUE(StepUntil([&] { return !before && !beforeCouple && State() && (State()->CoupleLevel() || State()->LevelState >= GameplayState::Started) && !Loading().AnyActive(); }, 900));
        Step(60);

        ASSERT_NE(State(), nullptr);
        // A couple level has no tree; its board has its own test.
        if (State()->CoupleLevel()) continue;
        ASSERT_TRUE(State()->CurrentLevel() && Lvl().ActiveSublevel()) << "no level in play";
        auto* view = GetEngine().GetWorld().FindFirstObjectOfType<RegularGameplayView>(true);
        auto* header = GetEngine().GetWorld().FindFirstObjectOfType<IngameHeaderArea>(true);
        ASSERT_TRUE(view && header && view->hintView && view->hintView->_backgroundRenderer);
        const float top = header->GetSceneObject().GetRectTransform()->GetWorldRect().y;
        float floor = view->hintView->_backgroundRenderer->GetRectTransform()->GetWorldRect().yMax();
        for (const auto& button : view->powerUpButtons)
            if (button && button->GetSceneObject().IsActiveInHierarchy()) floor = std::max(floor, SpanOf(button->GetSceneObject()).second);
        for (const auto& card : Lvl().ActiveSublevel()->GetPersonDrawer()->DrawerPersons())
            if (card) floor = std::max(floor, OnScreen(Camera(), card->GetBounds()).yMax());
        const bool zoom = view->zoomView && view->zoomView->GetSceneObject().IsActiveInHierarchy();
        const engine::Rect zoomRect = zoom ? view->zoomView->GetSceneObject().GetRectTransform()->GetWorldRect() : engine::Rect{};
        for (const auto& slot : Lvl().PersonSlots()) {
            if (!slot || slot->ActiveSublevel().Get() != Lvl().ActiveSublevel().Get()) continue;
            const engine::Rect r = OnScreen(Camera(), slot->GetBounds());
            const std::string name = slot->GetName();
            EXPECT_GE(r.x, -1.f) << name << " off the left";
            EXPECT_LE(r.xMax(), w + 1) << name << " off the right";
            EXPECT_LE(r.yMax(), top + 1) << name << " under the header";
            EXPECT_GE(r.y, floor - 1) << name << " under the tray, the power-up buttons or the clue list";
            if (zoom) {
                EXPECT_FALSE(Overlap(r, zoomRect)) << name << " under the zoom slider";
            }
        }
        // A stage that opens wider than the slider's own range is pictured, on the drawing backend for a frame.
        if (Camera().GetOrthographicSize() > GameplayHandler::maxOrtho)
            testsupport::ExpectShotOfOneDrawnFrame(GetEngine(), dir,
                                                   "newer_first_stage_" + record->GetId() + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png",
                                                   {c.width, c.height}, [&] { Step(1); });
        if (zoom) {
            const float opened = Camera().GetOrthographicSize();
            Loop().OnZoomValueChanged(0);
            EXPECT_GE(Camera().GetOrthographicSize(), opened - 1e-2f) << "the slider's far end stops short of the opening size";
        }
    }
}

// Main levels whose widest stage comes later and opens wider than the slider reached before it (61 on this
// screen): once the level moves on to it, the slider's far end still takes the player back out to the size it
// opened at, and the handle stands where the camera went.
class NewerLaterStageZoomTest : public looptest::RegularLoopTest, public testing::WithParamInterface<int> {};

TEST_P(NewerLaterStageZoomTest, ALaterStageWiderThanTheOnesBeforeStretchesTheSliderToIt) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
    Launch(GetParam());
    if (HasFatalFailure()) return;
    auto* arranger = GetEngine().GetWorld().FindFirstObjectOfType<BaseLevelArranger>(true);
    auto* view = GetEngine().GetWorld().FindFirstObjectOfType<RegularGameplayView>(true);
    ASSERT_TRUE(arranger && view && view->zoomView && view->zoomView->GetSceneObject().IsActiveInHierarchy());
    const auto& stages = Lvl().Sublevels();
    std::string sizes;
    size_t widest = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        const float o = arranger->GetLevelCamSetting(Lvl(), *stages[i]).OrthoSize;
        sizes += std::to_string(o) + " ";
        if (o > arranger->GetLevelCamSetting(Lvl(), *stages[widest]).OrthoSize) widest = i;
    }
    const float wide = arranger->GetLevelCamSetting(Lvl(), *stages[widest]).OrthoSize;
    const float first = arranger->GetLevelCamSetting(Lvl(), *stages[0]).OrthoSize;
    ASSERT_GT(widest, 0u) << "the widest stage opens the level: " << sizes;
    ASSERT_GT(wide, std::max(first, GameplayHandler::maxOrtho) + 0.5f) << "the widest stage fits the slider's range from the start: " << sizes;

    // The level moves on stage by stage as though each were solved.
    for (size_t moves = 0; Lvl().ActiveSublevel().Get() != stages[widest].Get(); ++moves) {
        ASSERT_LT(moves, stages.size()) << "the level never reached its widest stage";
        Lvl().ProceedLevel();
        Step(2);
    }
    ASSERT_TRUE(StepUntil([&] { return std::abs(Camera().GetOrthographicSize() - wide) < 1e-3f; }, 300)) << "the camera never reached the stage";
    Loop().OnZoomValueChanged(view->zoomView->Value());
    EXPECT_NEAR(Camera().GetOrthographicSize(), wide, 1e-2f) << "the handle stands elsewhere than the camera";
    Loop().OnZoomValueChanged(1);
    Loop().OnZoomValueChanged(0);
    EXPECT_NEAR(Camera().GetOrthographicSize(), wide, 1e-2f) << "the slider's far end stops short of the stage";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, NewerLaterStageZoomTest, testing::Values(61));

INSTANTIATE_TEST_SUITE_P(Screens, NewerFirstStageTest, testing::Values(ScreenCase{720, 1280}, ScreenCase{540, 960}, ScreenCase{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
