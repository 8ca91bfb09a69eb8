#include "scene_gameplay/GameplaySceneNew.h"

#include <memory>

#include "app/GameplayLifetimeScope.h"
#include "app/GlobalLifetimeScope.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "level/build/LevelBuilder.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "lobby/ShopHeader.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/GameplayViews.h"
#include "scene_gameplay/HardLevelWindow.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelHolder.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "liveops/OfferPopupContainer.h"

namespace kinloom {

namespace {
constexpr const char* kAdInfoKey = "AdInfoWindow";
}

void GameplaySceneNew::Register(engine::Registry& registry) {
    registry.AddScene(kSceneName, Build);
    registry.AddWindow({.key = VictoryWindow::kKey, .build = &VictoryWindow::Build, .uiRoot = true});
    registry.AddWindow({.key = LoseWindow::kKey, .build = &LoseWindow::Build, .uiRoot = true});
    registry.AddWindow({.key = ReviveWindow::kKey, .build = &ReviveWindow::Build, .uiRoot = true});
    registry.AddWindow({.key = HardLevelWindow::kKey, .build = &HardLevelWindow::Build, .uiRoot = true});
    // The notice of both scenes' registries when no advertisement is ready.
    if (!registry.FindWindow(kAdInfoKey))
        registry.AddWindow({.key = kAdInfoKey,
                            .build = [](engine::SceneObject& root) {
                                root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
                                root.GetRectTransform()->SetSizeDelta({0, 0});
                                AdInfoWindow::BuildInto(root, "ad_info.no_video", "general.ok_caps");
                            },
                            .uiRoot = true});
}

void GameplaySceneNew::Build(engine::Scene& scene) {
    engine::BuildHold hold;
    OfferPopupContainer::Create();
    // The panner sits on the camera's object, so the moves of the set-up, the entrance, the sublevel changes and
    // the win all move one transform.
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10);
    camera.SetBackgroundColor(engine::Color::FromBytes(250, 240, 224));
    auto& panner = cameraObject.AddComponent<CameraXYPanner>();
    panner._mainCamera = &camera;
    LevelBackground& background = GameplayViews::BuildBackground(camera);

    auto& levelObject = engine::SceneObject::Create("LevelHolder");
    auto& holder = levelObject.AddComponent<LevelHolder>();
    levelObject.AddComponent<LevelBuilder>();
    auto& arranger = levelObject.AddComponent<BottomLevelArranger>();
    // The header above, the power-up buttons and the clue list below: the tray docks on top of them. The side
    // margins keep the slots clear of the zoom slider on the right edge (and the board centred).
    arranger._sublevelRectGapUIPct = {0, 0, 0.16f, 0.33f};
    arranger._sublevelRectGapUIPx = {72, 72, 0, 230};
    arranger._levelRectGapUIPct = {0, 0, 0.16f, 0.33f};
    // Large boards frame from far out; their tray's cards keep the size they have at the camera's first size.
    arranger._readableOrthoSize = 10;
    auto& dragger = levelObject.AddComponent<PersonDragger>();
    dragger._camera = &camera;

    // The couple board: its persons are scattered between the header and the clue list; off until a couple
    // level starts.
    auto& coupleObject = engine::SceneObject::Create("CoupleBoard");
    auto& coupleArranger = coupleObject.AddComponent<CoupleArranger>();
    coupleArranger._leftPixel = coupleArranger._rightPixel = 24;
    coupleArranger._topPct = 0.17f;
    coupleArranger._bottomPixel = 290;
    coupleArranger._clearOfBanner = true;
    auto& connector = coupleObject.AddComponent<CoupleConnector>();
    connector._camera = &camera;
    connector.SetConnectEnabled(false);
    engine::SceneObject* generatorObject =
        engine::Instantiate(engine::Prefab{CoupleTemplates::kCoupleGeneratorKey, CoupleTemplates::BuildGenerator}, &coupleObject);
    engine::SceneObject* lineObject =
        engine::Instantiate(engine::Prefab{CoupleTemplates::kCoupleLineKey, CoupleTemplates::BuildLine}, &coupleObject);
    CoupleLine* coupleLine = lineObject ? lineObject->GetComponent<CoupleLine>() : nullptr;
    if (coupleLine) coupleLine->SetLineEnabled(false);

    auto& canvas = engine::SceneObject::CreateUI("GameplayCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& viewporter = canvas.AddComponent<WorldToViewportTransformer>();
    viewporter._mainCamera = &camera;
    viewporter._canvasRectTransform = canvas.GetRectTransform();
    auto& uiRoot = canvas.AddComponent<UIRoot>();
    uiRoot.context = RootContext::Game;
    RegularGameplayView& regular = GameplayViews::BuildRegularView(canvas);
    CoupleGameplayView& couple = GameplayViews::BuildCoupleView(canvas);
    IngameHeaderArea& header = GameplayViews::BuildHeader(canvas);
    engine::ui::ViewBuilder b(canvas);
    b.Panel("Windows").Stretch();
    uiRoot.parent = &b.Last();
    b.End();
    uiRoot.gameWindows.IngameHeader.window = &header;
    uiRoot.gameWindows.RegularView.window = &regular;
    uiRoot.gameWindows.CoupleView.window = &couple;
    ShopHeader& shopHeader = ShopHeader::Build();
    uiRoot.globalWindows.ShopHeader.window = &shopHeader;

    GameplayLifetimeScope::Fields fields;
    fields.levelArranger = &arranger;
    fields.personDragger = &dragger;
    fields.worldToViewTransformer = &viewporter;
    fields.uiRoot = &uiRoot;
    fields.levelHolder = &holder;
    fields.cameraXYPanner = &panner;
    fields.levelBackground = &background;
    fields.coupleGenerator = generatorObject ? generatorObject->GetComponent<CoupleGenerator>() : nullptr;
    fields.coupleArranger = &coupleArranger;
    fields.coupleConnector = &connector;
    fields.coupleLine = coupleLine;
    // The name boxes keep their names readable while hooked or after a judgement: the old couple scene's colours.
    fields.coupleCompleteColor = engine::Color::FromBytes(46, 160, 90);
    fields.coupleInCompleteColor = engine::Color::FromBytes(226, 86, 120);
    fields.autoInject = {&header.GetSceneObject(), &regular.GetSceneObject(), &couple.GetSceneObject(), &shopHeader.GetSceneObject()};
    scene.SetScope(std::make_unique<GameplayLifetimeScope>(std::move(fields), GlobalLifetimeScope::Current()));
}

}  // namespace kinloom
