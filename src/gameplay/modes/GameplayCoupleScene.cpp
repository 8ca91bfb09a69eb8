/*
 * Registers the couple scene and builds all its objects in code. Build makes the board first, then
 * the background and the interface, and the play loop last, because the loop's components are
 * handed pointers to the parts made before them. The one camera serves the board, the background,
 * the canvas and the manager. Nothing is started here: the manager's own Start and StartLevel take
 * over from these references.
 */
#include "gameplay/modes/GameplayCoupleScene.h"

#include <string>

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "game/GameConstants.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleGameplayEntrancer.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "gameplay/modes/GameplayCoupleCheat.h"
#include "gameplay/modes/GameplayCoupleManager.h"
#include "level/manager/LevelManager.h"

namespace kinloom {

namespace {

using engine::Color;
namespace ui = engine::ui;
namespace parts = GameplaySceneParts;

const Color kBackground = Color::FromBytes(253, 236, 240);

// A burst of hearts where a couple meets, gone by itself.
engine::Prefab HeartBurst(const std::string& key, const char* emoji) {
    // The lambda keeps the bare pointer and not a copy of the text, so emoji must outlive the
    // prefab. The string literals passed further down do.
    engine::Prefab prefab{key, [emoji](engine::SceneObject& root) {
                              auto& effect = root.AddComponent<FloatingEffect>();
                              ui::ViewBuilder b(root);
                              b.Root().GetRectTransform()->SetSizeDelta({120, 120});
                              b.Group(1, false, false);
                              // Looked up after Group(), so that the component which that call
                              // sets up is there to be found.
                              effect._canvasGroup = root.GetComponent<engine::CanvasGroup>();
                              // Takes no touches, so a burst does not block a drag that begins
                              // beneath it.
                              b.Image("Heart", engine::Sprite::Emoji(emoji)).Stretch().RaycastTarget(false);
                          }};
    // The builder above uses the root's RectTransform without a test, so the root has to be made
    // as an interface object.
    prefab.uiRoot = true;
    return prefab;
}

}  // namespace

void GameplayCoupleScene::Register(engine::Registry& registry) {
    registry.AddScene(std::string(GameConstants::SceneNameGameplayCouple), Build);
}

void GameplayCoupleScene::Build(engine::Scene&) {
    // Holds until Build returns, when all the references below are set. It must stay a named local
    // at the top: an unnamed temporary would be gone at the end of its own line.
    engine::BuildHold hold;
    auto& camera = parts::BuildMainCamera(8.4f, kBackground);

    // The board: the cards are scattered below the clue list and the level banner.
    auto& boardObject = engine::SceneObject::Create("Board");
    auto& levelManager = boardObject.AddComponent<LevelManager>();
    auto& arranger = boardObject.AddComponent<CoupleArranger>();
    arranger._leftPixel = arranger._rightPixel = 24;
    // On the 1280-high reference screen this is about 563 from the top, just under the banner,
    // whose lower edge lies at 640 - 145 + 60 = 555. Moving the banner means moving this too.
    arranger._topPct = 0.44f;
    arranger._bottomPixel = 110;
    auto& connector = boardObject.AddComponent<CoupleConnector>();
    connector._camera = &camera;
    // Instantiate can return null, so the generator and the line are kept as pointers and tested
    // where the manager takes their components.
    engine::SceneObject* generatorObject =
        engine::Instantiate(engine::Prefab{CoupleTemplates::kCoupleGeneratorKey, CoupleTemplates::BuildGenerator}, &boardObject);
    engine::SceneObject* lineObject =
        engine::Instantiate(engine::Prefab{CoupleTemplates::kCoupleLineKey, CoupleTemplates::BuildLine}, &boardObject);

    // The selected background skin, behind the board.
    engine::Ref<ui::Image> backgroundImage(&parts::BuildBoardBackground(camera));

    // The interface.
    WorldToViewportTransformer* viewporter = nullptr;
    // Also sets viewporter, which is null until this call and goes to the manager further down.
    auto& canvas = parts::BuildInterfaceCanvas("GameplayCoupleCanvas", camera, viewporter);
    ui::ViewBuilder b(canvas);

    // On the reference height of 1280 the list reaches from about 858 to 1139, counted from the
    // bottom. That fits between the banner, which ends at 845, and the header, which begins at
    // 1150.
    auto hintPanel = parts::BuildHintView(b, {0, 0.67f}, {1, 0.89f});
    auto& hintView = hintPanel.view;

    // Header: home button and coins.
    b.Panel("Header").Top(130);
    // Last() gives the element made most recently, so this has to come before the next one is
    // added.
    auto& headerScale = b.Last().AddComponent<RootScalableView>();
    b.Image("Bar", parts::kPanel).Stretch();
    b.Button("HomeButton", "⌂").Anchor({0, 0.5f}).Pos({70, 0}).Size({96, 96});
    engine::Ref<ui::Button> homeButton;
    // Binds the button just made; after the Coins panel is opened it would bind something else.
    b.Bind(homeButton);
    b.Panel("Coins").Anchor({1, 0.5f}).Pos({-80, 0}).Size({150, 80});
    auto& coins = parts::BuildCoinCounter(b);
    b.End();
    b.End();

    // The level banner between the clues and the board; the entrance brings it up from below the middle.
    b.Panel("LevelBanner").Anchor({0.5f, 0.5f}).Pos({0, 145}).Size({300, 120});
    auto& bannerScale = b.Last().AddComponent<RootScalableView>();
    auto* bannerRect = b.Last().GetRectTransform();
    // With its aspect kept, the shape would not fill the banner's 300 by 120; switching that off
    // lets it stretch.
    b.Image("Back", engine::Sprite::Shape("shape/rounded?r=28"), parts::kPanel).Stretch().RaycastTarget(false).Do([](engine::SceneObject& o) {
        o.GetComponent<ui::Image>()->SetPreserveAspect(false);
    });
    b.Panel("LevelView").Stretch({30, 30, 0, 0});
    auto& levelView = parts::BuildLevelView(b);
    b.End();
    b.End();

    // Made after the banner and before the confetti and the result views, so the floating effects
    // sit between them in the canvas.
    b.Panel("EffectLayer").Stretch();
    auto& effects = b.Last();
    b.End();
    auto& confetti = parts::BuildConfetti(b);

    auto& win = WinResultView::Build(canvas);
    auto& fail = FailResultView::Build(canvas);
    auto& quit = QuitLevelPopup::Build(canvas);

    // The play loop.
    auto& loopObject = engine::SceneObject::Create("CoupleGameplay");
    auto& util = loopObject.AddComponent<GameplayUtil>();
    util._quitLevelPopup = &quit;
    // The manager gets this same layer below, so the effects of both components end up in one
    // place.
    util._effectParentTransform = &effects.GetTransform();
    util._levelManager = &levelManager;
    auto& entrancer = loopObject.AddComponent<CoupleGameplayEntrancer>();
    entrancer._levelManager = &levelManager;
    entrancer._bannerRectTransform = bannerRect;
    entrancer._hintContentRectTransform = &hintPanel.list;
    // Build leaves _canLose at its default of false, so a wrong pair costs a life here, but
    // reaching 0 does not lose the level.
    auto& manager = loopObject.AddComponent<GameplayCoupleManager>();
    manager._winFlowHandler = &loopObject.AddComponent<GameplayWinFlowHandler>();
    // On a child object of its own: the component removes itself at start and the empty object
    // remains.
    engine::SceneObject::Create("GameplayCoupleCheat", &loopObject).AddComponent<GameplayCoupleCheat>();
    manager._levelManager = &levelManager;
    // With null here StartLevel does not start the level and goes back to the main menu.
    manager._coupleGenerator = generatorObject ? generatorObject->GetComponent<CoupleGenerator>() : nullptr;
    manager._coupleArranger = &arranger;
    manager._coupleConnector = &connector;
    manager._camera = &camera;
    manager._worldToViewporter = viewporter;
    manager._gameplayUtil = &util;
    manager._backgroundImage = backgroundImage;
    manager._hintView = &hintView;
    manager._levelView = &levelView;
    manager._homeButton = homeButton;
    manager._hardCurrencyView = &coins;
    // StartLevel shows both again at each try, after a win has hidden them.
    manager._topScalableViews = {&headerScale, &bannerScale};
    manager._coupleLine = lineObject ? lineObject->GetComponent<CoupleLine>() : nullptr;
    manager._lifeMinEffect = parts::FloatingTextEffect("CoupleLifeMinusEffect", "-1 ❤️", Color::FromBytes(214, 64, 64));
    manager._effectParentTransform = &effects.GetTransform();
    manager._winResultView = &win;
    manager._failResultView = &fail;
    manager._confettiGO = &confetti;
    manager._entrancer = &entrancer;
    // ShowCorrectEffect picks one of the two at random for each matched pair.
    manager._correctParticleEffects = {HeartBurst("CoupleHeartBurst", "💞"), HeartBurst("CoupleRingBurst", "💍")};
    auto& sounds = engine::SceneObject::Create("Sounds", &loopObject);
    manager._pickOneShotPlayer = parts::AddSound(sounds, "Pick", "click");
    manager._correctOneShotPlayer = parts::AddSound(sounds, "Correct", "chime");
    manager._wrongOneShotPlayer = parts::AddSound(sounds, "Wrong", "buzz");
    manager._couplingOneShotPlayer = parts::AddSound(sounds, "Coupling", "pop");
}

}  // namespace kinloom
