#include "gameplay/modes/LifeTimeGameplayGroup.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/Countdowner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayLifeTimeCheat.h"
#include "gameplay/modes/GameplayLifeTimeManager.h"
#include "gameplay/modes/GameplayGroupWiring.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/manager/LevelManager.h"
#include "scene_gameplay/GameplayViews.h"

namespace kinloom {

namespace {
using engine::Color;
namespace ui = engine::ui;

constexpr Color kRed = Color::FromBytes(214, 64, 64);
// More hearts than a level starts with: a life revive may add more than it lost.
constexpr int kHeartImages = 6;
}  // namespace

GameplayLifeTimeManager& LifeTimeGameplayGroup::Build(const char* name) const {
    namespace wiring = GameplayGroupWiring;
    ui::ViewBuilder b(canvas);

    // The header: it covers the main levels' one. The clock stands over the hearts between the level and the
    // coins.
    auto header = wiring::BuildHeader(b, "LifeTimeHeader", 130, {66, 0}, {92, 92});
    b.Panel("LevelView").Anchor({0.5f, 0.5f}).Pos({-118, 0}).Size({240, 120});
    header.levelView = &GameplaySceneParts::BuildLevelView(b);
    b.End();
    header.bar = &wiring::BuildPlacedBar(b, {-118, 0}, {230, 48});
    auto& timerBox = GameplayViews::BuildTimerBox(b);
    timerBox.GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    timerBox.GetSceneObject().GetRectTransform()->SetAnchoredPosition({82, 22});
    timerBox.GetSceneObject().GetRectTransform()->SetSizeDelta({150, 56});
    // A start's three hearts stand centred under the clock; more run on to the right.
    auto& lifeView = wiring::BuildHearts(b, {0.5f, 0.5f}, {127, -38}, {180, 32}, kHeartImages, 15, 30, 28);
    b.Panel("Coins").Anchor({1, 0.5f}).Pos({-78, 0}).Size({140, 80});
    header.coins = &GameplaySceneParts::BuildCoinCounter(b);
    b.End();
    b.End();
    // Under the result views and popups, like the header it covers.
    auto* mainHeader = canvas.FindChild("Header");
    if (mainHeader) header.root.GetTransform().SetSiblingIndex(mainHeader->GetTransform().GetSiblingIndex() + 1);

    // Over the board and the header, under the result views: the danger edges.
    auto& danger = GameplayViews::BuildTimeDanger(b);
    danger.GetSceneObject().GetTransform().SetSiblingIndex(header.root.GetTransform().GetSiblingIndex() + 1);

    // The intro card of the blend progressions: the level's time, then the start button.
    auto& intro = ChallengeIntroPopup::Build(canvas);
    intro.GetSceneObject().SetName("LifeTimeIntroPopup");
    intro._titleL10NData = L10NData{"time.intro.title", "Beat the clock!", "UI"};
    if (auto* title = intro._titleText.Get()) title->SetText(intro._titleL10NData.GetRunningTranslateValue());
    auto& dummyTimer = wiring::BuildDummyTimer(b, "LifeTimeDummyTimer", {150, 56}, {40, 4, 0, 0});

    // The two offers of a loss: more time while hearts are left, more hearts when none are.
    auto& reviveTime = BaseReviveView::Build<TimerReviveView>(canvas, "LifeTimeReviveTimeView");
    reviveTime.descriptionText = L10NData{"Time.revive.desc", "Get {0} more seconds and keep playing."};
    if (auto* icon = ui::FindInView<ui::Image>(reviveTime.GetSceneObject(), "Icon")) icon->SetSprite(engine::Sprite::Emoji("⏱️"));
    auto& reviveLife = BaseReviveView::Build<DefReviveView>(canvas, "LifeTimeReviveLifeView");

    auto& group = engine::SceneObject::Create(name);
    group.SetActive(false);
    auto& clock = group.AddComponent<Countdowner>();
    auto& util = group.AddComponent<GameplayUtil>();
    wiring::WireUtil(util, board, utilViews, "LifeTimeEventEffect");
    auto& entrancer = group.AddComponent<LifeTimeGameplayEntrancer>();
    auto& manager = group.AddComponent<GameplayLifeTimeManager>();
    manager._winFlowHandler = &group.AddComponent<GameplayWinFlowHandler>();
    wiring::MainViews main = mainViews;
    main.revive = nullptr;
    wiring::WireBoard(manager, board, util, header);
    wiring::WireMainViews(manager, header, main);
    wiring::WireTimed(manager, entrancer, util, board, header, main, {clock, timerBox, danger, hardIntro, intro, dummyTimer});
    manager._lifeView = &lifeView;
    manager._reviveTimeView = &reviveTime;
    manager._reviveLifeView = &reviveLife;
    if (mainHeader) manager._unusedViews.push_back(mainHeader);
    manager._lifeMinEffect = GameplaySceneParts::FloatingTextEffect("LifeTimeLifeMinusEffect", "-1 ❤️", kRed);
    manager._wrongPunishmentText = GameplaySceneParts::FloatingTextEffect("LifeTimeMinusEffect", "-5s", kRed);
    wiring::AddLoopSounds(manager, group);
    engine::SceneObject::Create("GameplayLifeTimeCheat", &group).AddComponent<GameplayLifeTimeCheat>();

    // The group's own views show only with their loop.
    for (engine::SceneObject* view : {&header.root, &danger.GetSceneObject(), &intro.GetSceneObject(), &reviveTime.GetSceneObject(),
                                      &reviveLife.GetSceneObject()}) {
        view->SetActive(false);
        booter._generateTimeGOs.push_back(view);
    }
    booter._generateTimeGOs.insert(booter._generateTimeGOs.begin(), &group);
    return manager;
}

}  // namespace kinloom
