#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/ScaleTweener.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/UnlockPopup.h"
#include "gameplay/ZoomSliderView.h"
#include "support/PngImage.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using gameplaytest::GameplaySceneTest;

namespace {

using testsupport::ExpectShot;

// The framed board in play: an answered clue checked before it folds away, the rest pointed at by the eraser's arrows, the
// header bar part filled, a heart broken, the zoom slider faded.
TEST_F(GameplaySceneTest, TheInLevelViewsOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    DragWrong(60);
    Find<LevelView>()->AnimateSublevelComplete(1, 2);
    if (auto* zoom = Find<ZoomSliderView>()) {
        zoom->SetVisible(true);
        zoom->SetBarActive(false);
        // The slider runs up the bar: its track and handle have room to be seen.
        for (const char* part : {"Track", "Handle"}) {
            const engine::Rect r = engine::ui::FindInView(zoom->GetSceneObject(), part)->GetRectTransform()->GetRect();
            EXPECT_GE(r.width, 16) << part;
            EXPECT_GE(r.height, 40) << part;
        }
    }
    Step(40);
    // The first clue answered, caught while its row shows the check mark before it folds away; the eraser points
    // at the others.
    HintView& hints = *Find<HintView>();
    const auto& rows = hints.HintItems();
    ASSERT_GE(hints.RowCount(), 2);
    hints.AnimateHideHints({rows[0]->Data()});
    for (int i = 1; i < hints.RowCount(); ++i) rows[i]->SetAndAnimateSelectable(true);
    Step(24);
    testsupport::TempDir dir;
    ExpectShot(GetEngine(), dir, "in_level_views.png");
}

// The pieces a timed or hard level adds and the popups over the board: the clock in its danger look beside a
// header of three sublevels with one done, the quit popup, the unlock popup with its coins, the hard intro.
TEST_F(GameplaySceneTest, TheInLevelPopupsAndClockOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    auto* header = Find<LevelView>();
    header->ResetView(manager->LevelNumber(), 3);
    header->AnimateSublevelComplete(1, 3);

    auto* canvas = GetEngine().GetWorld().FindFirstObjectOfType<engine::Canvas>();
    engine::ui::ViewBuilder b(canvas->GetSceneObject());
    b.Panel("TimerBox", engine::Sprite::Shape("shape/rounded"), engine::Color::FromBytes(70, 52, 44)).Anchor({0.5f, 0}).Pos({0, 360})
        .Size({200, 72});
    auto& clock = b.Last().AddComponent<CountdownTimer>();
    b.Text("Time", "", 48).Stretch().Bind(clock._timeText);
    clock._scaleTweener = &b.Last().AddComponent<ScaleTweener>();
    b.End();
    // Under the popups, as the header pieces are.
    clock.GetSceneObject().GetTransform().SetAsFirstSibling();
    clock.SetTime(9);
    clock.SetDangerViewActive(true);
    Step(20);
    testsupport::TempDir dir;

    auto* quit = Find<GameplayUtil>()->GetQuitLevelPopup();
    quit->AnimateShow(nullptr);
    Step(60);
    ExpectShot(GetEngine(), dir, "quit_popup.png");
    quit->AnimateHide();

    auto* unlock = Root().UnlockPopup();
    ASSERT_NE(unlock, nullptr);
    unlock->SetRewardQtyText({SimpleGameItem::Coins(150)});
    unlock->SetCost(100);
    unlock->AnimateShow();
    Step(140);
    ExpectShot(GetEngine(), dir, "unlock_popup.png");
    unlock->AnimateHide();
    Step(40);

    Find<HardLevelIntroView>()->AnimateShow();
    Step(70);
    ExpectShot(GetEngine(), dir, "hard_intro.png");
}

}  // namespace
