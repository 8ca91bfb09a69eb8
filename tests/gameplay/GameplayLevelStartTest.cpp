/*
 * Checks how a level starts in the real gameplay scene: the entrance, zoom and pan limits, clue
 * list, banner, tray and dock, and the way back to the menu when no level can be played. Most
 * tests follow one path: StartCore, then a level set by UseLevel or SetLevelNumber, then Open,
 * after which the fixture's manager and camera can be used. The level has to be set before the
 * scene loads, since the scene reads it while starting. Tests that watch the start itself load the
 * scene directly and step the frames on their own. A few build only the objects they need or call
 * a single component with chosen numbers.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/ScrollView.h"
#include "engine/input/Input.h"
#include "gameplay/HintItem.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "game/GameCheat.h"
#include "game/GameSkinManager.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/DefGameplayEntrancer.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/LevelView.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/ZoomSliderView.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/IClueListView.h"
#include "level/model/HintData.h"
#include "level/model/ISublevelItemExtension.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/BannerAdManager.h"

using namespace kinloom;
using gameplaytest::GameplaySceneTest;

namespace {

TEST_F(GameplaySceneTest, TheEntranceClosesInOnTheFirstSublevelAndOnlyThenHandsOverInput) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    // Loads the scene directly instead of through Open, so that the entrance can be watched while
    // it is still running.
    engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
    // The dragger and the panner are looked up only once the manager has its level, because the
    // scene's objects are not there before.
    ASSERT_TRUE(StepUntil([&] { return Find<GameplayManager>() && Find<GameplayManager>()->CurrentLevel(); }));
    auto* dragger = Find<PersonDragger>();
    auto* panner = Find<CameraXYPanner>();
    EXPECT_FALSE(dragger->IsEnabled());
    EXPECT_FALSE(panner->IsPanSoftEnabled());
    Step(60);  // a second in: still entering
    EXPECT_FALSE(dragger->IsEnabled());
    ASSERT_TRUE(StepUntil([&] { return dragger->IsEnabled(); }, 120));
    EXPECT_TRUE(panner->IsPanSoftEnabled());
    EXPECT_TRUE(Find<ZoomSliderView>()->IsSliderEnabled());

    // Open was not used, so the fixture's two pointers are filled by hand before the helpers and
    // checks below use them.
    manager = Find<GameplayManager>();
    camera = engine::Camera::Main();
    const float size = camera->GetOrthographicSize();
    EXPECT_GE(size, 8);
    EXPECT_LE(size, 16);
    // The slider runs against the camera size over the range 8 to 16: size 16 gives 0, size 12
    // gives 0.5 and size 8 gives 1.
    EXPECT_NEAR(Find<ZoomSliderView>()->Value(), 1 - (size - 8) / 8, 1e-4f);

    // Without a power-up to unlock and with the curtain already away the entrance is 0.7 + 0.5 + 0.4 s.
    Root().ImmediateHideAllScreenTransitions();
    EXPECT_NEAR(Find<DefGameplayEntrancer>()->AnimateEntrance().Duration(), 1.6f, 1e-4f);

    // Pan limits: the level's bounds plus the four offsets.
    const engine::Bounds bounds = ISublevelItemExtension::GetBounds(Lvl().GetBoundLevelItems());
    // Sideways the limits close in by 3 from each edge, while vertically both move down by 3. On a
    // level narrower than 6 the two x values change places: with centre 0 and half-width 2 they
    // are 1 and -1. That is why the checks sort each pair with min and max.
    const float xs[] = {bounds.center.x - bounds.extents.x + 3, bounds.center.x + bounds.extents.x - 3};
    const float ys[] = {bounds.center.y - bounds.extents.y - 3, bounds.center.y + bounds.extents.y - 3};
    EXPECT_FLOAT_EQ(panner->MinLimit().x, std::min(xs[0], xs[1]));
    EXPECT_FLOAT_EQ(panner->MaxLimit().x, std::max(xs[0], xs[1]));
    EXPECT_FLOAT_EQ(panner->MinLimit().y, std::min(ys[0], ys[1]));
    EXPECT_FLOAT_EQ(panner->MaxLimit().y, std::max(ys[0], ys[1]));

    // The slider: 0 is the far end, 1 the close one; the dock follows the size.
    for (auto [value, ortho] : {std::pair{0.f, 16.f}, {1.f, 8.f}, {0.5f, 12.f}}) {
        // The reverse of the mapping checked above: size is 16 - 8 * value, so 0.5 gives 12.
        manager->OnZoomSliderValueChanged(value);
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), ortho);
    }
}

TEST_F(GameplaySceneTest, AtLevelStartTheCluePanelWearsThePanelSkinTheCheatsAreGoneAndTheHardIntroHides) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    // The expected sprite and colour come from the skin manager, so the test holds for whichever
    // panel skin is current.
    const SkinPanel* skin = Root().SkinManager()->GetSkinPanel();
    ASSERT_NE(skin, nullptr);
    const auto& background = Find<HintView>()->_backgroundRenderer;
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetSprite(), skin->BGSprite());
    EXPECT_EQ(background->GetColor(), skin->BGColor());

    EXPECT_EQ(Find<GameCheat>(), nullptr) << "the keyboard cheats remove themselves at once";
    auto* intro = Find<HardLevelIntroView>();
    ASSERT_NE(intro, nullptr);
    // Alpha and input are checked separately, because a panel that is fully transparent could
    // still swallow the player's presses.
    EXPECT_FLOAT_EQ(intro->GroupAlpha(), 0);
    EXPECT_FALSE(intro->TakesInput());
}

// The tutorial's arrow looks for the clue list among the scene's objects and points at its first row.
TEST_F(GameplaySceneTest, TheClueListIsFoundAsTheTutorialFindsItWithTheFirstClueFirst) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    // The search goes by the interface and takes the first match, so a second object implementing
    // IClueListView in the scene could be returned instead of the real list.
    auto* list = GetEngine().GetWorld().FindFirstObjectOfType<IClueListView>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->FirstClueText());
    EXPECT_EQ(list->FirstClueText()->GetText(), Lvl().ActiveSublevel()->Hints().front()->FormattedText());
}

TEST_F(GameplaySceneTest, TheEntranceSliderShowsTheClampedSize) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
    Open();
    auto* entrancer = Find<DefGameplayEntrancer>();
    auto* slider = Find<ZoomSliderView>();
    // Sizes outside 8 to 16 stick to the ends: 20 counts as 16 and gives 0, 5 counts as 8 and
    // gives 1.
    for (auto [ortho, value] : {std::pair{20.f, 0.f}, {16.f, 0.f}, {5.f, 1.f}, {8.f, 1.f}, {12.f, 0.5f}}) {
        entrancer->SetZoomSlider(ortho);
        EXPECT_FLOAT_EQ(slider->Value(), value) << ortho;
    }
}

// Shipped levels whose widest stage comes later and opens wider than the slider reached before it (on this screen
// 61 opens at 15 and goes to 20; 64 opens at 19.7 and, after a narrow stage, goes to 20.6): once the level moves
// on to it, the slider's far end still takes the player back out to the size it opened at, and the handle stands
// where the camera went.
TEST_F(GameplaySceneTest, ALaterStageWiderThanTheOnesBeforeStretchesTheSliderToIt) {
    // The opening sizes depend on the shape of the screen, so it is fixed before anything is laid
    // out.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
    // An almost empty scene to go to between the two levels, so that the second one starts from a
    // fresh gameplay scene.
    GetEngine().GetRegistry().AddScene("Elsewhere", [](engine::Scene&) { engine::SceneObject::Create("Elsewhere"); });
    StartCore();
    for (int number : {61, 64}) {
        SCOPED_TRACE("level " + std::to_string(number));
        // Skipped on the first round, when no level has been opened yet. Later rounds wait until
        // the old manager is gone, since otherwise a search could still find it instead of the new
        // one.
        if (manager) {
            engine::SceneManager::Current().LoadScene("Elsewhere");
            ASSERT_TRUE(StepUntil([&] { return !GetEngine().GetWorld().FindFirstObjectOfType<GameplayManager>(false); }, 60));
        }
        Root().ProgressManager()->SetLevelNumber(number, false);
        Open();
        // A failed ASSERT inside Open returns only from Open, so the test has to stop itself
        // before it uses a level that never opened.
        if (HasFatalFailure()) return;
        auto* arranger = GetEngine().GetWorld().FindFirstObjectOfType<BaseLevelArranger>();
        auto* slider = Find<ZoomSliderView>();
        ASSERT_TRUE(arranger && slider);
        const auto& stages = Lvl().Sublevels();
        // The strict comparison keeps the earliest of equally wide stages, so the walk below stops
        // at the first one that reaches the full width.
        size_t widest = 0;
        for (size_t i = 0; i < stages.size(); ++i)
            if (arranger->GetLevelCamSetting(Lvl(), *stages[i]).OrthoSize > arranger->GetLevelCamSetting(Lvl(), *stages[widest]).OrthoSize) widest = i;
        const float wide = arranger->GetLevelCamSetting(Lvl(), *stages[widest]).OrthoSize;
        // These two are preconditions, not results: if the widest stage came first or already lay
        // within the slider's range, nothing would need stretching and the checks below would
        // prove nothing.
        ASSERT_GT(widest, 0u) << "the widest stage opens the level";
        ASSERT_GT(wide, manager->CamOrthoMax() + 0.5f) << "the widest stage fits the slider's range from the start";

        // The level moves on stage by stage as though each were solved.
        for (size_t moves = 0; Lvl().ActiveSublevel().Get() != stages[widest].Get(); ++moves) {
            // Bounds the loop, so a level that stops moving on fails here instead of hanging the
            // test.
            ASSERT_LT(moves, stages.size()) << "the level never reached its widest stage";
            Lvl().ProceedLevel();
            Step(2);
        }
        ASSERT_TRUE(StepUntil([&] { return std::abs(camera->GetOrthographicSize() - wide) < 1e-3f; }, 300)) << "the camera never reached the stage";
        // Feeds the handle's own value back in. If the handle matches the camera nothing moves; if
        // not, the camera jumps away from the stage's size and the next check fails.
        manager->OnZoomSliderValueChanged(slider->Value());
        EXPECT_NEAR(camera->GetOrthographicSize(), wide, 1e-2f) << "the handle stands elsewhere than the camera";
        // Goes to the close end first, so that the move to 0 is a real one and the camera cannot
        // pass by simply standing still.
        manager->OnZoomSliderValueChanged(1);
        manager->OnZoomSliderValueChanged(0);
        EXPECT_NEAR(camera->GetOrthographicSize(), wide, 1e-2f) << "the slider's far end stops short of the stage";
    }
}

TEST_F(GameplaySceneTest, TheDockSitsAboveTheTrayForTheCameraSize) {
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& hint = engine::SceneObject::CreateUI("Hint", &canvas);
    hint.GetRectTransform()->SetAnchors({0, 0.7f}, {1, 0.88f});
    auto& dock = engine::SceneObject::CreateUI("Dock", &canvas).AddComponent<GameplayDrawerDockView>();
    // The core and the gameplay scene are not needed here: the dock works from its drawer height,
    // the hint rectangle and the size it is given.
    dock._drawerHeight = 2;
    dock._hintRectTransform = hint.GetRectTransform();
    dock.GetSceneObject().GetRectTransform()->SetAnchoredPosition({12, 0});
    for (float ortho : {8.f, 12.8f}) {
        dock.RepositionDock(ortho);
        const engine::Vec2 at = dock.GetSceneObject().GetRectTransform()->GetAnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, 12);
        // The tray's height in UI units comes on top of the hint's upper anchor, 0.88 of a 1280
        // high canvas, or 1126.4. At size 8 the tray adds 1280 / 8 = 160, giving 1286.4; at 12.8
        // it adds 100, giving 1226.4. The x set above must stay untouched.
        EXPECT_NEAR(at.y, 2 * 100 * 6.4f / ortho + 0.88f * 1280, 1e-3f);
    }
}

TEST_F(GameplaySceneTest, ALevelThatMayNotZoomShowsNoSliderAndNoCursor) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels), false);
    Open();
    // A further second of frames, so that a slider or cursor that turned up late would be caught
    // too.
    Step(60);
    EXPECT_FALSE(manager->CanZoomPan());
    EXPECT_FALSE(Find<ZoomSliderView>()->IsVisible());
    EXPECT_FALSE(Find<CameraXYPanner>()->IsPanHardEnabled());
    EXPECT_FALSE(Find<InfinityCursor>()->IsShow);

    // Zoom and pan need a first-sublevel size strictly above the target.
    auto* arranger = GetEngine().GetWorld().FindFirstObjectOfType<BaseLevelArranger>();
    const float first = arranger->GetLevelCamSetting(Lvl(), *Lvl().Sublevels().front()).OrthoSize;
    EXPECT_FALSE(GameplayUtil::CheckCanZoomPan(*arranger, Lvl(), first, true));
    EXPECT_TRUE(GameplayUtil::CheckCanZoomPan(*arranger, Lvl(), first - 0.01f, true));
    // The size would pass here, as the line above shows, so the false flag alone must be enough to
    // forbid zooming.
    EXPECT_FALSE(GameplayUtil::CheckCanZoomPan(*arranger, Lvl(), first - 0.01f, false));
}

TEST_F(GameplaySceneTest, BlendHardShowsThePlacedPersonsBarInsteadOfTheHeader) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    ProgressLevelHandler table;
    table._ftueLevelsData.push_back(ProgressLevelData(ProgressNodeType::Normal, gameplaytest::AssetOf(gameplaytest::kTwoSublevels), 0, 0, false, 0, 0, 1));
    // The table and the mode are both set before Open, because the scene picks its level and its
    // header while it starts.
    Root().ProgressManager()->SetTable(ProgressionMode::BlendHard, table);
    Root().ProgressManager()->SetProgressionMode(ProgressionMode::BlendHard);
    Open();
    auto* bar = GetEngine().GetWorld().FindFirstObjectOfType<ProgressTextBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetSceneObject().IsActiveInHierarchy());
    // Passing true lets the search return objects that are switched off; without it the hidden
    // header could not be found and checked.
    EXPECT_FALSE(GetEngine().GetWorld().FindFirstObjectOfType<LevelView>(true)->GetSceneObject().IsActiveSelf());
    // The total is the number of slots that were empty when the level began, so it stays the same
    // while the first number grows.
    EXPECT_EQ(bar->Text(), "0 / " + std::to_string(Lvl().InitEmptySlotCount()));
    EXPECT_FLOAT_EQ(bar->Fill(), 0);
    Person& card = *Tray().DrawerPersons().front();
    // The card goes to the slot with its own ID, so it is a correct placement and the count moves
    // from 0 to 1.
    Drag(card, *SlotOf(card.ID()));
    EXPECT_EQ(bar->Text(), "1 / " + std::to_string(Lvl().InitEmptySlotCount()));
    EXPECT_GT(bar->Fill(), 0);
}

TEST_F(GameplaySceneTest, ALevelNumberSetInTheScenePlaysThatLevel) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
    engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
    // Set after the load is requested but before any frame is stepped, so the manager has the
    // number when it starts its level. It differs from kFixtureLevel so that the LevelStart event
    // shows which of the two was played.
    GetEngine().GetWorld().FindFirstObjectOfType<GameplayManager>(true)->_levelNumber = kFixtureLevel + 7;
    ASSERT_TRUE(StepUntil([&] { return Find<GameplayManager>() && Find<GameplayManager>()->CurrentLevel(); }));
    ASSERT_NE(recorder.Last("LevelStart"), nullptr);
    EXPECT_EQ(recorder.Last("LevelStart")->params["levelNum"], kFixtureLevel + 7);
}

// The banner strip covers the bottom of the screen: while it shows, the tray and its dock sit above it.
TEST_F(GameplaySceneTest, TheGameBannerShowsOnlyWhereTheGameManagerAllowsItAndTheTrayStaysAboveIt) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
    BannerAdManager& banner = *Root().BannerAdManager();
    // The banner may zoom the board out, so both are measured in parts of the screen: the tray's lower edge
    // above the screen's bottom, and the dock's place less the tray's height in UI units at that zoom.
    auto trayY = [&] {
        // The result is 0 at the bottom of the screen and 1 at the top. With size 8, the camera at
        // y 0 and the tray's lower edge at -6.4, it is (-6.4 + 8) / 16 = 0.1.
        const float o = camera->GetOrthographicSize();
        const float lower = Tray().BackgroundRenderer()->GetTransform().GetPosition().y - Tray().BackgroundRenderer()->GetSize().y / 2;
        return (lower - camera->GetSceneObject().GetTransform().GetPosition().y + o) / (2 * o);
    };
    auto dockY = [&] {
        auto* dock = Find<GameplayDrawerDockView>();
        // Takes the tray's height at the current zoom off the dock's position: 640 is half the
        // 1280 high canvas, so a drawer height of 2 at size 8 takes off 160. What is left depends
        // on the banner and not on the zoom.
        return dock->GetSceneObject().GetRectTransform()->GetAnchoredPosition().y - dock->_drawerHeight * 640 / camera->GetOrthographicSize();
    };
    Open();
    EXPECT_TRUE(banner.IsShow());
    EXPECT_EQ(banner.CurrentPlacement(), "game");
    EXPECT_TRUE(Find<HintView>()->BannerShown());
    // Both are measured now, because the restart below changes the banner and may change the zoom
    // as well.
    const float trayWithBanner = trayY(), dockWithBanner = dockY();

    // A level below the banner's first level: the restart hides it and the tray goes back down.
    banner._startLevelNumber = kFixtureLevel + 1;
    manager->Retry();
    ASSERT_TRUE(StepUntil([&] { return Find<PersonDragger>()->IsEnabled(); }));
    EXPECT_FALSE(banner.IsShow());
    EXPECT_FALSE(Find<HintView>()->BannerShown());
    // The tray must drop by 0.08 of the screen's height and the dock by the same share in UI
    // units, 0.08 * 1280 = 102.4.
    EXPECT_NEAR(trayWithBanner - trayY(), 0.08f, 1e-4f);
    EXPECT_NEAR(dockWithBanner - dockY(), 0.08f * 1280, 0.5f);
}

// The dock's edge is a line drawn along the tray's top: a press there belongs to the card under it.
TEST_F(GameplaySceneTest, TheDocksEdgeTakesNoPressesWhileTheDockShows) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
    Open();
    auto& dock = *Find<GameplayDrawerDockView>();
    dock.ImmediateShowGroup();
    // Guards against an empty pass: a dock that took no input at all would satisfy the loop below
    // without proving anything about its edge.
    ASSERT_TRUE(dock.TakesInput());
    engine::SceneObject* edge = dock.GetSceneObject().FindChild("Edge");
    ASSERT_NE(edge, nullptr);
    const engine::Rect r = edge->GetRectTransform()->GetRect();
    engine::Vec2 screen;
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(*edge->GetRectTransform(), {r.x + r.width / 2, r.y + r.height / 2}, screen));
    // Goes through the full list of hits, not just the topmost, so the dock may not take the press
    // even underneath something else. Hits on objects outside the dock are fine.
    for (const auto& hit : GetEngine().Module<engine::ui::EventSystem>().RaycastAll(screen))
        EXPECT_FALSE(hit.object && hit.object->GetTransform().IsChildOf(dock.GetTransform())) << hit.object->GetName();
}

// A level that cannot start never leaves the player behind the curtain: back to the main menu.
TEST_F(GameplaySceneTest, ALevelThatCannotStartGoesBackToTheMainMenu) {
    GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
    auto noLevel = std::make_shared<LevelAsset>();
    // The builder does nothing, so the asset itself is valid but the prefab it makes holds no
    // level.
    noLevel->prefab = {"empty_level", [](engine::SceneObject&) {}};
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Only the lambdas are stored here; each runs in the loop below, after StartCore, because they
    // need the core's managers. The last one replaces the Normal table with an empty one.
    const Case cases[] = {
        {"an asset that builds no level", [&] { UseLevel(noLevel); }},
        {"an entry whose level does not load", [&] { UseLevel(nullptr); }},
        {"no progression entry", [&] {
             Root().ProgressManager()->SetLevelNumber(kFixtureLevel, false);
             Root().ProgressManager()->SetTable(ProgressionMode::Normal, ProgressLevelHandler{});
         }},
    };
    StartCore();
    for (const Case& c : cases) {
        c.arrange();
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // one's check.
        engine::LogCapture log;
        engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
        EXPECT_TRUE(StepUntil([] {
            auto* scene = engine::SceneManager::Current().GetActiveScene();
            return scene && scene->GetName() == "MainMenuScene";
        })) << c.what;
        EXPECT_TRUE(log.Contains("cannot be played")) << c.what;
    }
}

}  // namespace

namespace {

// Shipped level 100 opens on twelve clues, more than the panel shows: the rows keep their height and the list
// scrolls under a drag, which the list itself still hears.
TEST_F(GameplaySceneTest, ALongClueListKeepsItsRowsReadableAndScrolls) {
    StartCore();
    Root().ProgressManager()->SetLevelNumber(100, false);
    Open();
    auto* list = Find<HintView>();
    ASSERT_NE(list, nullptr);
    // The count comes from the shipped level's data; if that data changes, the test stops here and
    // not at some later check.
    ASSERT_EQ(list->RowCount(), 12);
    for (int i = 0; i < list->RowCount(); ++i) {
        const HintItem& row = *list->HintItems()[i];
        // Compares each row with its own _rowHeight, so rows squeezed to fit twelve into the panel
        // would fail.
        EXPECT_NEAR(row.GetSceneObject().GetRectTransform()->GetRect().height, row._rowHeight, 0.5f) << "row " << i;
    }
    auto* scroll = list->GetSceneObject().GetComponent<engine::ui::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->GetContent()->GetRect().height, scroll->GetViewport()->GetRect().height);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-3f);

    int listDrags = 0;
    // Counts how often the list itself reports the start of a drag; the scroll view handles the
    // same gesture and must not keep it from the list.
    list->BeginDragCallback.Add(*list, [&] { ++listDrags; });
    engine::Vec2 centre;
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(*scroll->GetViewport(), scroll->GetViewport()->GetRect().Center(), centre));
    engine::Input& input = GetEngine().Module<engine::Input>();
    // The pointer moves up by 120, which carries the content up with it and brings later clues
    // into view, so the position falls from 1 towards 0.
    input.Script().Drag(input.NextFrame(), centre, centre + engine::Vec2{0, 120}, 6);
    // Enough frames for the scripted drag to play out before its effects are read.
    Step(40);
    EXPECT_EQ(listDrags, 1);
    EXPECT_LT(scroll->GetVerticalNormalizedPosition(), 0.9f) << "the drag moved the list down to later clues";

    // The next sublevel's clues start again from the top.
    list->ResetView(Lvl().ActiveSublevel()->Hints(), 1, 1);
    // No frame is stepped after ResetView, so the jump back to the top has to happen within the
    // call itself.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-3f);
}

}  // namespace
