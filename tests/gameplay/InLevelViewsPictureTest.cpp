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

// The framed board in play: an answered clue folded away, the rest pointed at by the eraser's arrows, the
// header bar part filled, a heart broken, the zoom slider faded.
TEST_F(GameplaySceneTest, TheInLevelViewsOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    DragWrong(60);
    Sublevel& first = *Lvl().ActiveSublevel();
    while (Tray().DrawerPersons().size() > 1) {
        bool answered = false;
        for (const auto& hint : first.Hints()) answered |= hint->IsAchieved();
        if (answered) break;
        Person& next = *Tray().DrawerPersons().front();
        Drag(next, *SlotOf(next.ID()));
    }
    Step(90);
    Find<HintView>()->AnimateHintsSelectable(true);
    Find<LevelView>()->AnimateSublevelComplete(1, 2);
    if (auto* zoom = Find<ZoomSliderView>()) {
        zoom->SetVisible(true);
        zoom->SetBarActive(false);
    }
    Step(40);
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
