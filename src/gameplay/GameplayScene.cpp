/*
 * Builds the gameplay scene in code and leaves it to the booter which group of objects plays. One
 * camera, level object, canvas and set of views are made first and shared; the Board, UtilViews
 * and MainViews bundles carry them to the code that wires a mode. The default and timed groups are
 * put together here around their own manager, entrancer and util, while other modes have builders
 * that take the bundles or the default group's parts. Order matters: a part must exist before the
 * bundle that names it, and the booter is switched on last.
 */
#include "gameplay/GameplayScene.h"

#include <string>

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "game/GameCheat.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/BoosterPurchaseView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/DefGameplayEntrancer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "engine/ui/LayoutGroup.h"
#include "gameplay/HintView.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/PreIntAdView.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/TimeLogger.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/Countdowner.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayTimeManager.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/TimeGameplayEntrancer.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "scene_gameplay/GameplayViews.h"
#include "gameplay/modes/ChallengeGameplayGroup.h"
#include "gameplay/modes/DailyChallengeGameplayGroup.h"
#include "gameplay/modes/StoryGameplayGroups.h"
#include "gameplay/modes/LifeTimeGameplayGroup.h"
#include "gameplay/modes/GameplayGroupWiring.h"
#include "level/build/LevelBuilder.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/manager/LevelManager.h"
#include "liveops/OfferPopupContainer.h"

namespace kinloom {

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;
using GameplaySceneParts::kAccent;
using GameplaySceneParts::kPanel;
using GameplaySceneParts::FloatingTextEffect;

}  // namespace

void GameplayScene::Register(engine::Registry& registry) { registry.AddScene(kSceneName, Build); }

void GameplayScene::Build(engine::Scene&) {
    // The hold is a local of Build, so it spans the making and wiring of everything below and ends
    // only when Build returns.
    engine::BuildHold hold;
    OfferPopupContainer::Create();
    auto& camera = GameplaySceneParts::BuildMainCamera(6.4f, Color::FromBytes(250, 240, 224));
    auto& background = GameplaySceneParts::BuildBoardBackground(camera);
    auto& panner = camera.GetSceneObject().AddComponent<CameraXYPanner>();
    panner._mainCamera = &camera;

    // One object carries the builder, level manager, arranger, generator and dragger. The groups
    // do not get their own copies: a setting changed on the arranger here changes the framing for
    // each mode that is given the board.
    auto& levelObject = engine::SceneObject::Create("Level");
    auto& builder = levelObject.AddComponent<LevelBuilder>();
    auto& levelManager = levelObject.AddComponent<LevelManager>();
    auto& arranger = levelObject.AddComponent<BottomLevelArranger>();
    // The sides leave the zoom slider's width (it stands 84 UI pixels in from the right edge) free of slots.
    arranger._sublevelRectGapUIPx = {90, 90, 0, 190};
    // The top gap leaves the header, the clues and the power-up bar under them (its lower edge at 0.4 of the
    // height from the top) clear of the tree.
    arranger._sublevelRectGapUIPct = {0, 0, 0.41f, 0.04f};
    // The level as a whole keeps a smaller top gap than a single sublevel, 0.12 of the height
    // against 0.41, with the same 0.04 at the bottom.
    arranger._levelRectGapUIPct = {0, 0, 0.12f, 0.04f};
    // Large boards frame from far out; their tray's cards keep the size they have at this camera size.
    arranger._readableOrthoSize = 10;
    auto& generator = levelObject.AddComponent<LevelGeneratorManager>();
    generator.mainLevelGenerator = &builder;
    auto& dragger = levelObject.AddComponent<PersonDragger>();
    dragger._camera = &camera;

    // The interface.
    WorldToViewportTransformer* viewporterPtr = nullptr;
    // The call fills viewporterPtr through its out parameter, so the reference below can be taken
    // only after it.
    auto& canvas = GameplaySceneParts::BuildInterfaceCanvas("GameplayCanvas", camera, viewporterPtr);
    auto& viewporter = *viewporterPtr;
    // The builder keeps a current parent: each Panel opened on b in this function needs its End,
    // or the views after it land inside the wrong panel. Last gives the view made most recently,
    // so a reference to it has to be taken before the next view is added.
    ui::ViewBuilder b(canvas);

    // Clue panel across the top, under the header; the dock at the bottom behind the tray.
    auto& hintView = GameplaySceneParts::BuildHintView(b, {0, 0.7f}, {1, 0.88f}).view;
    auto& dockObject = engine::SceneObject::CreateUI("DrawerDock", &canvas);
    auto& dock = dockObject.AddComponent<GameplayDrawerDockView>();
    {
        // The dock gets a builder of its own, which leaves the current parent of b untouched.
        ui::ViewBuilder d(dockObject);
        auto* rect = d.Root().GetRectTransform();
        // The anchors span the bottom edge, so a width delta of 0 means the full width of the
        // canvas. With the pivot on the bottom, the strip starts 8 units high and grows upward.
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({0, 8});
        d.Group(0, false, false);
        dock._canvasGroup = dockObject.GetComponent<engine::CanvasGroup>();
        // A line, not a control: a press on a card at the tray's top edge still lifts the card.
        d.Image("Edge", kAccent.WithAlpha(0.6f)).Stretch().RaycastTarget(false);
        // The clues stand above the tree here, so nothing under the tray lifts the dock; its edge meets the
        // tray's top, which stands on the arranger's bottom gap and stops shrinking where the tray does.
        dock._drawerHeight = arranger._drawerHeight;
        // Read from the arranger instead of being repeated, here 0.04, so the dock's edge follows
        // a changed gap. The arranger's values must therefore be set before this block.
        dock._bottomGapPct = arranger._sublevelRectGapUIPct.Bottom();
        dock._readableOrthoSize = arranger._readableOrthoSize;
    }

    // Header: home button, level and stages, hearts, coins.
    auto header = GameplayGroupWiring::BuildHeader(b, "Header", 130, {70, 0}, {96, 96});
    b.Panel("LevelView").Anchor({0.5f, 0.5f}).Pos({-112, 0}).Size({240, 120});
    // The level view is built into the panel that is open on b, so the call has to stand between
    // Panel and End; the coin counter below works the same way.
    header.levelView = &GameplaySceneParts::BuildLevelView(b);
    b.End();
    header.bar = &GameplayGroupWiring::BuildPlacedBar(b, {-70, 0}, {240, 48});
    auto& lifeView = GameplayGroupWiring::BuildHearts(b, {1, 0.5f}, {-250, 0}, {200, 80}, 3, 34, 64, 58);
    b.Panel("Coins").Anchor({1, 0.5f}).Pos({-80, 0}).Size({150, 80});
    header.coins = &GameplaySceneParts::BuildCoinCounter(b);
    b.End();
    // The timed loops' clock stands where the hearts are; only their group shows it.
    auto& timerBox = GameplayViews::BuildTimerBox(b);
    // Position and size from BuildTimerBox are replaced here to fit the header: x is -236 where
    // the hearts have -250, and the box is 150 wide against their 200.
    timerBox.GetSceneObject().GetRectTransform()->SetAnchoredPosition({-236, 0});
    timerBox.GetSceneObject().GetRectTransform()->SetSizeDelta({150, 60});
    timerBox.GetSceneObject().SetActive(false);
    // Closes the header; what b adds from here on is placed on the canvas.
    b.End();

    // Zoom slider on the right edge, over the board.
    b.Panel("ZoomSlider").Anchor({1, 0.5f}).Pos({-48, 60}).Size({72, 360}).Active(false);
    auto& zoom = b.Last().AddComponent<ZoomSliderView>();
    b.Group(1);
    // Group has to come first, as it gives the panel the CanvasGroup that is looked up here. The
    // panel's centre is 48 in from the right edge and half its width is 36, which makes the 84
    // that the arranger's side gap of 90 clears.
    zoom._parentCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Button("ZoomIn", "+").Anchor({0.5f, 1}).Pos({0, -30}).Size({64, 64}).Bind(zoom._zoomInButton);
    // The panel reaches 180 up and down from its centre. The buttons are centred at 150 and come
    // in to 118, and the slider's length of 220 takes 110 each way, so 8 units stay free at both
    // ends. A longer slider would run into the buttons.
    b.Slider("Slider", 0).Anchor({0.5f, 0.5f}).Size({40, 220}).Do(&ZoomSliderView::StandUpright);
    b.Bind(zoom._slider);
    b.Button("ZoomOut", "−").Anchor({0.5f, 0}).Pos({0, 30}).Size({64, 64}).Bind(zoom._zoomOutButton);
    b.End();

    // Power-up bar under the clue panel.
    auto& powerups = PowerupManager::Build(canvas);
    powerups._camera = &camera;
    powerups._hintView = &hintView;

    // Effects, confetti, the infinity cursor.
    b.Panel("EffectLayer").Stretch();
    auto& effects = b.Last();
    b.End();
    auto& confetti = GameplaySceneParts::BuildConfetti(b);
    b.Panel("InfinityCursor").Anchor({0.5f, 0.45f}).Size({300, 200}).Group(0, false, false);
    auto& cursor = b.Last().AddComponent<InfinityCursor>();
    cursor._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    // A closed diamond, 200 wide and 100 high: left, top, right, bottom and left again. The last
    // point equals the first, so the path ends where it began and can be run again without a jump.
    cursor._pathLocalPositions = {{-100, 0, 0}, {0, 50, 0}, {100, 0, 0}, {0, -50, 0}, {-100, 0, 0}};
    b.Image("Finger", engine::Sprite::Emoji("👆")).Anchor({0.5f, 0.5f}).Size({90, 90}).Bind(cursor._cursorRectTransform);
    b.End();

    // The hard-level banner: the timed entrances of hard levels play it; hidden until then.
    b.Panel("HardLevelIntroView").Stretch().Group(0, false, false);
    auto& hardIntro = b.Last().AddComponent<HardLevelIntroView>();
    hardIntro._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Dim", Color{0, 0, 0, 0.45f}).Stretch().RaycastTarget(false);
    b.Image("Boss", engine::Sprite::Emoji("💀")).Anchor({0.5f, 0.5f}).Pos({0, 130}).Size({220, 220}).RaycastTarget(false);
    // Taken while the boss image is still the last view; after the next Panel, Last would give the
    // burst.
    hardIntro._bossImage = b.Last().GetRectTransform();
    b.Panel("Burst").Anchor({0.5f, 0.5f}).Pos({0, 130}).Size({360, 360}).Active(false);
    // The burst panel is kept, not its sparks, so this line must stay ahead of the loop that adds
    // them.
    hardIntro._particleEffect = &b.Last();
    // Puts one spark near each corner: i = 0 gives (0.1, 0.9), 1 gives (0.9, 0.9), 2 gives (0.1,
    // 0.1) and 3 gives (0.9, 0.1).
    for (int i = 0; i < 4; ++i)
        b.Image("Spark" + std::to_string(i), engine::Sprite::Emoji("✨")).Anchor({i % 2 ? 0.9f : 0.1f, i < 2 ? 0.9f : 0.1f}).Size({72, 72})
            .RaycastTarget(false);
    b.End();
    b.Panel("Ribbon", engine::Sprite::Shape("shape/rounded"), kAccent).Anchor({0.5f, 0.5f}).Pos({0, -750}).Size({520, 110});
    hardIntro._textRectTransform = b.Last().GetRectTransform();
    b.Text("Text", "Hard Level", 64).Stretch().Color(kPanel).RaycastTarget(false);
    b.End();
    b.End();

    auto& win = WinResultView::Build(canvas);
    WinChallengeResultView::Build(canvas);
    auto& fail = FailResultView::Build(canvas);
    // Goes to the main loops through mainViews and to the challenge group directly. The timed loop
    // below gets a revive view of its own.
    auto& revive = BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
    auto& quit = QuitLevelPopup::Build(canvas);
    powerups.boosterPurchaseView = &BoosterPurchaseView::Build(canvas);
    auto& unlockPopup = PowerupUnlockPopup::Build(canvas);
    PreIntAdView::Build(canvas);

    // The booter's groups; each mode group builds its own loop and views.
    auto& booterObject = engine::SceneObject::Create("GameplayBooter");
    auto& booter = booterObject.AddComponent<GameplayBooter>();
    auto& defaultGroup = engine::SceneObject::Create("DefaultGameplay");
    booter._defaultGOs.push_back(&defaultGroup);
    // The bundles gather parts made above, so they can be filled only once the result, revive and
    // popup views exist. They are locals of Build: code that lives longer may keep the parts named
    // in them, but not a reference to a bundle itself.
    const GameplayGroupWiring::Board board{camera, panner, levelManager, arranger, dragger, viewporter, hintView, dock, confetti,
                                           effects.GetTransform(), fail, &background};
    const GameplayGroupWiring::UtilViews utilViews{&cursor, quit, unlockPopup};
    const GameplayGroupWiring::MainViews mainViews{powerups, generator, zoom, win, &revive};
    LifeTimeGameplayGroup{board, utilViews, mainViews, canvas, hardIntro, booter}.Build("GeneratedTimeGameplay");
    // Switched off before its manager, entrancer and util are added, so that the group stays off
    // unless the booter chooses it.
    defaultGroup.SetActive(false);
    // The challenge's utility has no infinity cursor.
    const GameplayGroupWiring::UtilViews challengeUtilViews{nullptr, quit, unlockPopup};
    // No mainViews are passed here, so the power-ups, the generator, the zoom slider and the
    // standard win view are not handed to the challenge.
    ChallengeGameplayGroup{board, challengeUtilViews, canvas, revive, booter}.Build("ChallengeGameplay");

    auto& util = defaultGroup.AddComponent<GameplayUtil>();
    auto& entrancer = defaultGroup.AddComponent<DefGameplayEntrancer>();
    auto& manager = defaultGroup.AddComponent<GameplayManager>();
    manager._winFlowHandler = &defaultGroup.AddComponent<GameplayWinFlowHandler>();
    auto& logger = defaultGroup.AddComponent<TimeLogger>();
    engine::SceneObject::Create("GameCheat", &defaultGroup).AddComponent<GameCheat>();
    // Entrancer and manager point at each other; the other half of the link is set at
    // manager._entrancer below.
    entrancer._gameplayManager = &manager;
    entrancer._powerupManager = &powerups;
    entrancer._levelManager = &levelManager;
    entrancer._levelArranger = &arranger;
    entrancer._zoomSliderView = &zoom;
    entrancer._camera = &camera;
    entrancer._hintView = &hintView;
    entrancer._drawerDockView = &dock;
    entrancer._gameplayUtil = &util;

    // The main loop's views and sounds, for the default group's loop and the timed one alike.
    auto wireLoop = [&](GameplayManager& m, GameplayUtil& u, engine::SceneObject& group) {
        GameplayGroupWiring::WireBoard(m, board, u, header);
        GameplayGroupWiring::WireMainViews(m, header, mainViews);
        GameplayGroupWiring::WireUtil(u, board, utilViews, "EventCurrencyEffect");
        return GameplayGroupWiring::AddLoopSounds(m, group);
    };
    // The returned callable adds further named sounds to the group. The power-up manager is
    // shared, so its start and abort sounds are made once, from this call; the timed group's call
    // drops the result.
    auto sound = wireLoop(manager, util, defaultGroup);
    powerups._startOneShotPlayer = sound("PowerupStart", "pop");
    powerups._abortOneShotPlayer = sound("PowerupAbort", "click");
    manager._timeLogger = &logger;
    // The hearts belong to the default loop. The timed loop lists the same object among its unused
    // views.
    manager._lifeView = &lifeView;
    manager._entrancer = &entrancer;
    manager._lifeMinEffect = FloatingTextEffect("LifeMinusEffect", "-1 ❤️", Color::FromBytes(214, 64, 64));

    // The time group: the timed loop with its clock, the danger edges, the intro card and the flying timer.
    auto& timeGroup = engine::SceneObject::Create("TimeGameplay");
    timeGroup.SetActive(false);
    booter._timeGOs.push_back(&timeGroup);
    // The clock box and the danger edges stand on the canvas and not under the time group, so each
    // is listed separately to go with it. All three start inactive.
    booter._timeGOs.push_back(&timerBox.GetSceneObject());
    auto& timeDanger = GameplayViews::BuildTimeDanger(b);
    timeDanger.GetSceneObject().SetActive(false);
    booter._timeGOs.push_back(&timeDanger.GetSceneObject());
    auto& timeIntro = ChallengeIntroPopup::Build(canvas);
    timeIntro._titleL10NData = L10NData{"time.intro.title", "Beat the clock", "UI"};
    auto& dummyTimer = GameplayGroupWiring::BuildDummyTimer(b, "DummyTimer", {168, 60}, {});
    auto& timeUtil = timeGroup.AddComponent<GameplayUtil>();
    auto& clock = timeGroup.AddComponent<Countdowner>();
    // The one power-up manager serves the default loop as well, so it holds this clock even when
    // the time group stays off.
    powerups._countdowner = &clock;
    auto& timeEntrancer = timeGroup.AddComponent<TimeGameplayEntrancer>();
    auto& timeManager = timeGroup.AddComponent<GameplayTimeManager>();
    timeManager._winFlowHandler = &timeGroup.AddComponent<GameplayWinFlowHandler>();
    wireLoop(timeManager, timeUtil, timeGroup);
    auto& timeRevive = BaseReviveView::Build<TimerReviveView>(canvas, "TimeReviveView");
    // The {0} stands for the number of seconds: with 30 the text reads "Get 30 more seconds and
    // keep playing."
    timeRevive.descriptionText = L10NData{"Time.revive.desc", "Get {0} more seconds and keep playing."};
    // Set after wireLoop, because the mainViews used there carry the standard revive view and this
    // one has to replace it.
    timeManager._reviveView = &timeRevive;
    GameplayGroupWiring::WireTimed(timeManager, timeEntrancer, timeUtil, board, header, mainViews,
                                   {clock, timerBox, timeDanger, hardIntro, timeIntro, dummyTimer});
    timeManager._unusedViews.push_back(&lifeView.GetSceneObject());
    // The text is fixed and not read from the clock, so a changed penalty needs a change here too.
    timeManager._wrongPunishmentText = FloatingTextEffect("TimeMinusEffect", "-2s", Color::FromBytes(214, 64, 64));
    // The function holds a Ref and not a plain reference to the manager, and tests it at each
    // call: once the manager is gone the entrancer gets a null entry instead of reaching into a
    // dead object.
    timeEntrancer.GetProgressLevelDataFunc = [ref = engine::Ref<GameplayTimeManager>(&timeManager)] {
        return ref ? ref->GetPlayProgressLevelData() : nullptr;
    };

    // The story and daily groups take over the default group's manager, util and entrancer, so
    // they are built after those are fully wired.
    StoryGameplayGroups::Build(booter, manager, util, entrancer, canvas);
    DailyChallengeGameplayGroup::Build(booter, manager, util, entrancer, canvas);
    // The groups other than the booter's choice never start.
    booterObject.SetActive(true);
}

}  // namespace kinloom
