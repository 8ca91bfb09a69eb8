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
using GameplaySceneParts::kAccent;
using GameplaySceneParts::kInk;
using GameplaySceneParts::kPanel;

constexpr Color kRed = Color::FromBytes(214, 64, 64);
// More hearts than a level starts with: a life revive may add more than it lost.
constexpr int kHeartImages = 6;
}  // namespace

GameplayLifeTimeManager& LifeTimeGameplayGroup::Build(const char* name) const {
    ui::ViewBuilder b(canvas);

    // The header: it covers the main levels' one. The clock stands over the hearts between the level and the
    // coins.
    b.Panel("LifeTimeHeader").Top(130);
    auto& header = b.Last();
    auto& headerScale = header.AddComponent<RootScalableView>();
    b.Image("Bar", kPanel).Stretch();
    engine::Ref<ui::Button> homeButton;
    b.Button("HomeButton", "⌂").Anchor({0, 0.5f}).Pos({66, 0}).Size({92, 92}).Bind(homeButton);
    b.Panel("LevelView").Anchor({0.5f, 0.5f}).Pos({-118, 0}).Size({240, 120});
    auto& levelView = GameplaySceneParts::BuildLevelView(b);
    b.End();
    b.Panel("PlacedBar").Anchor({0.5f, 0.5f}).Pos({-118, 0}).Size({230, 48}).Active(false);
    auto& bar = b.Last().AddComponent<ProgressTextBar>();
    b.Image("Back", Color::FromBytes(230, 214, 196)).Stretch();
    b.Image("Fill", kAccent).Stretch().Do([](engine::SceneObject& o) {
        o.GetComponent<ui::Image>()->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
    });
    b.Bind(bar._fillImage);
    b.Text("Text", "0 / 0", 30).Stretch().Color(kInk).Bind(bar._text);
    b.End();
    auto& timerBox = GameplayViews::BuildTimerBox(b);
    timerBox.GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    timerBox.GetSceneObject().GetRectTransform()->SetAnchoredPosition({82, 22});
    timerBox.GetSceneObject().GetRectTransform()->SetSizeDelta({150, 56});
    // A start's three hearts stand centred under the clock; more run on to the right.
    b.Panel("Hearts").Anchor({0.5f, 0.5f}).Pos({127, -38}).Size({180, 32});
    auto& lifeView = b.Last().AddComponent<LifeView>();
    for (int i = 0; i < kHeartImages; ++i) {
        b.Image("Heart" + std::to_string(i), engine::Sprite::Emoji("❤️")).Anchor({0, 0.5f}).Pos({15.f + 30.f * static_cast<float>(i), 0}).Size({28, 28});
        b.Bind(lifeView._lifeImages);
    }
    b.End();
    b.Panel("Coins").Anchor({1, 0.5f}).Pos({-78, 0}).Size({140, 80});
    auto& coins = GameplaySceneParts::BuildCoinCounter(b);
    b.End();
    b.End();
    // Under the result views and popups, like the header it covers.
    auto* mainHeader = canvas.FindChild("Header");
    if (mainHeader) header.GetTransform().SetSiblingIndex(mainHeader->GetTransform().GetSiblingIndex() + 1);

    // Over the board and the header, under the result views: the danger edges.
    auto& danger = GameplayViews::BuildTimeDanger(b);
    danger.GetSceneObject().GetTransform().SetSiblingIndex(header.GetTransform().GetSiblingIndex() + 1);

    // The intro card of the blend progressions: the level's time, then the start button.
    auto& intro = ChallengeIntroPopup::Build(canvas);
    intro.GetSceneObject().SetName("LifeTimeIntroPopup");
    intro._titleL10NData = L10NData{"time.intro.title", "Beat the clock!", "UI"};
    if (auto* title = intro._titleText.Get()) title->SetText(intro._titleL10NData.GetRunningTranslateValue());
    b.Panel("LifeTimeDummyTimer").Anchor({0.5f, 0.5f}).Size({150, 56}).Active(false);
    auto& dummyTimer = b.Last().AddComponent<CountdownTimer>();
    dummyTimer._safeTextColor = kInk;
    b.Text("Time", "0:00", 34).Stretch({40, 4, 0, 0}).Color(kInk).RaycastTarget(false).Bind(dummyTimer._timeText);
    b.End();

    // The two offers of a loss: more time while hearts are left, more hearts when none are.
    auto& reviveTime = BaseReviveView::Build<TimerReviveView>(canvas, "LifeTimeReviveTimeView");
    reviveTime.descriptionText = L10NData{"Time.revive.desc", "Get {0} more seconds and keep playing."};
    if (auto* icon = ui::FindInView<ui::Image>(reviveTime.GetSceneObject(), "Icon")) icon->SetSprite(engine::Sprite::Emoji("⏱️"));
    auto& reviveLife = BaseReviveView::Build<DefReviveView>(canvas, "LifeTimeReviveLifeView");

    auto& group = engine::SceneObject::Create(name);
    group.SetActive(false);
    auto& clock = group.AddComponent<Countdowner>();
    auto& util = group.AddComponent<GameplayUtil>();
    util._infinityCursor = &cursor;
    util._quitLevelPopup = &quit;
    util._powerupUnlockPopup = &unlockPopup;
    util._effectParentTransform = &effects;
    util._levelManager = &levelManager;
    util._eventFloatingEffect = GameplaySceneParts::FloatingTextEffect("LifeTimeEventEffect", "+1 🏮", kAccent);
    auto& entrancer = group.AddComponent<LifeTimeGameplayEntrancer>();
    auto& manager = group.AddComponent<GameplayLifeTimeManager>();
    manager._winFlowHandler = &group.AddComponent<GameplayWinFlowHandler>();
    manager._cameraPanner = &panner;
    manager._levelManager = &levelManager;
    manager._levelArranger = &arranger;
    manager._personDragger = &dragger;
    manager._worldToViewporter = &viewporter;
    manager._powerupManager = &powerups;
    manager._gameplayUtil = &util;
    manager._levelGeneratorManager = &generator;
    manager._hintView = &hintView;
    manager._drawerDockView = &dock;
    manager._effectParentTransform = &effects;
    manager._levelView = &levelView;
    manager._progressBar = &bar;
    manager._homeButton = homeButton;
    manager._hardCurrencyView = &coins;
    manager._topScalableViews.push_back(&headerScale);
    manager._zoomSliderView = &zoom;
    manager._winResultView = &win;
    manager._confettiGO = &confetti;
    manager._failResultView = &fail;
    manager._lifeView = &lifeView;
    manager._entrancer = &entrancer;
    manager._countdowner = &clock;
    manager._timerBox = &timerBox;
    manager._timeDangerView = &danger;
    manager._hardIntroView = &hardIntro;
    manager._introPopup = &intro;
    manager._reviveTimeView = &reviveTime;
    manager._reviveLifeView = &reviveLife;
    if (mainHeader) manager._unusedViews.push_back(mainHeader);
    manager._lifeMinEffect = GameplaySceneParts::FloatingTextEffect("LifeTimeLifeMinusEffect", "-1 ❤️", kRed);
    manager._wrongPunishmentText = GameplaySceneParts::FloatingTextEffect("LifeTimeMinusEffect", "-5s", kRed);
    auto& sounds = engine::SceneObject::Create("Sounds", &group);
    auto sound = [&sounds](const char* n, const char* clip) { return GameplaySceneParts::AddSound(sounds, n, clip); };
    manager._pickOneShotPlayer = sound("Pick", "click");
    manager._correctOneShotPlayer = sound("Correct", "chime");
    manager._wrongOneShotPlayer = sound("Wrong", "buzz");
    manager._finishOneShotPlayer = sound("Finish", "fanfare");
    manager._wooshOneShotPlayer = sound("Woosh", "whoosh");
    manager._shortFailOneShotPlayer = sound("ShortFail", "buzz");

    entrancer._gameplayManager = &manager;
    entrancer._powerupManager = &powerups;
    entrancer._levelManager = &levelManager;
    entrancer._levelArranger = &arranger;
    entrancer._camera = &camera;
    entrancer._hintView = &hintView;
    entrancer._drawerDockView = &dock;
    entrancer._homeButton = homeButton;
    entrancer._levelView = &levelView;
    entrancer._progressView = &bar;
    entrancer._timerBox = &timerBox;
    entrancer._zoomSliderView = &zoom;
    entrancer._hardCurrencyView = &coins;
    entrancer._dummyTimer = &dummyTimer;
    entrancer._realTimer = timerBox._timer;
    entrancer._hardIntroView = &hardIntro;
    entrancer._introPopup = &intro;
    entrancer._gameplayUtil = &util;
    engine::SceneObject::Create("GameplayLifeTimeCheat", &group).AddComponent<GameplayLifeTimeCheat>();

    // The group's own views show only with their loop.
    for (engine::SceneObject* view : {&header, &danger.GetSceneObject(), &intro.GetSceneObject(), &reviveTime.GetSceneObject(),
                                      &reviveLife.GetSceneObject()}) {
        view->SetActive(false);
        booter._generateTimeGOs.push_back(view);
    }
    booter._generateTimeGOs.insert(booter._generateTimeGOs.begin(), &group);
    return manager;
}

}  // namespace kinloom
