#include <gtest/gtest.h>

#include "app/GameState.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "features/stories_skins_shop/SimpleBackgroundSkin.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/LifeView.h"
#include "level/model/Level.h"
#include "scene_gameplay/GameplayViews.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelStatsView.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class SceneGameplayPictureTest : public gameplaytest::GameplaySceneTest {};

// A hard level in the newer views: hearts with one broken and the clock running low, the level view a third
// filled, the clues of the first sublevel, the three power-up buttons (owned, locked, to buy), the zoom
// slider, the wooden panel skin and the garden background.
TEST_F(SceneGameplayPictureTest, TheRegularViewAndHeaderOverALevelOffScreen) {
    // Only the level stays of the old scene's screen, framed between the header and the power-up buttons.
    engine::SceneObject& canvasObject = OpenUnderNewerViews();
    LevelBackground& background = GameplayViews::BuildBackground(*engine::Camera::Main());
    RegularGameplayView& view = GameplayViews::BuildRegularView(canvasObject);
    IngameHeaderArea& header = GameplayViews::BuildHeader(canvasObject);
    Step();

    header.SetCoins(1250, true);
    header.SetSettings(true);
    header.SetLevelViewState(true);
    header.SetLevelView(gameplaytest::GameplaySceneTest::kFixtureLevel, 3);
    header.AnimateSublevelComplete(1, 3);
    GameState state;
    state.Lifes.emplace(LevelStatsType::Lifes, 3, 3);
    state.Timer.emplace(75, 30, std::nullopt);
    header.SetLevelStatsView(state);
    header.levelStatsView->lifes->SetLife(3);
    header.AnimateLifeChange(2, LevelStatsType::Lifes).Forget();
    header.SetTimer(12.2f);
    header.SetDanger(true);
    header.UpdateFreezeBar(0.6f);

    view.SetHints(Lvl().ActiveSublevel()->Hints());
    view.AnimateHints(0.2f);
    using S = PowerupButtonState;
    view.SetPowerUps({{PowerupType::Solve, true, S::Idle, 1, 3}, {PowerupType::Eraser, true, S::Locked, 12, 0},
                      {PowerupType::Freeze, true, S::Idle, 5, 0}},
                     nullptr);
    view.SetZoomSlider(true);
    SimplePanelSkin wood;
    wood.BgSpriteKey = "panel_wood_bg";
    wood.SubBgSpriteKey = "panel_wood_subbg";
    view.ApplySkin(wood).Forget();
    SimpleBackgroundSkin garden;
    garden.BackgroundSkinKey = "bg_garden";
    background.ApplySkin(garden).Forget();
    Step(40);

    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "scene_gameplay_views.png");
}

}  // namespace
