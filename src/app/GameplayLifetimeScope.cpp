/*
 * Builds the dependency table of one gameplay scene: eleven components that already exist in the
 * scene, then the handlers and services that drive a level. The constructor fills the table
 * through Configure; the handlers are described by factories that take the scope and look up what
 * they need. Services that have no row here, such as GameDataHolder and ProgressService, have
 * their rows in the global scope, so the parent passed in must provide them. Once the scope is
 * built, OnBuilt injects the listed views.
 */
#include "app/GameplayLifetimeScope.h"

#include <memory>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/SceneComponentRow.h"
#include "app/ShopService.h"
#include "engine/SceneObject.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "gameplay/CameraXYPanner.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "lobby/PurchaseSuccessHandler.h"
#include "lobby/SettingsHandler.h"
#include "lobby/UIRoot.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleLine.h"
#include "scene_gameplay/CoupleHandler.h"
#include "scene_gameplay/GameProgressHandler.h"
#include "scene_gameplay/GameplayRewardHandler.h"
#include "scene_gameplay/GameplayHandler.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/GeneralHandler.h"
#include "scene_gameplay/IngameHeaderHandler.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelGenericWindowHandler.h"
#include "scene_gameplay/LevelHolder.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/PowerUpHandler.h"

namespace kinloom {

// The fields are moved into fields_ before the body runs, because Configure reads them at once.
// Passing the global scope as parent is what lets factories here resolve services registered
// there.
GameplayLifetimeScope::GameplayLifetimeScope(Fields fields, engine::di::LifetimeScope* parent)
    : LifetimeScope("Gameplay", parent), fields_(std::move(fields)) {
    Configure();
}

// The rows in table order; a class that comes later takes its row's place here.
void GameplayLifetimeScope::Configure() {
    // Rows 1 to 11 hand over objects the scene already holds, so no factory is given. The string
    // repeats the field's name and has to be kept in step with it by hand. The trailing number is
    // the row's place in the table.
    RegisterSceneComponent(*this, fields_.uiRoot, "uiRoot");  // 1
    RegisterSceneComponent(*this, fields_.levelArranger, "levelArranger");                    // 2
    RegisterSceneComponent(*this, fields_.personDragger, "personDragger");                    // 3
    RegisterSceneComponent(*this, fields_.worldToViewTransformer, "worldToViewTransformer");  // 4
    RegisterSceneComponent(*this, fields_.coupleGenerator, "coupleGenerator");                // 5
    RegisterSceneComponent(*this, fields_.coupleArranger, "coupleArranger");                  // 6
    RegisterSceneComponent(*this, fields_.coupleConnector, "coupleConnector");                // 7
    RegisterSceneComponent(*this, fields_.cameraXYPanner, "cameraXYPanner");                  // 8
    RegisterSceneComponent(*this, fields_.levelHolder, "levelHolder");                        // 9
    RegisterSceneComponent(*this, fields_.levelBackground, "levelBackground");                // 10
    RegisterSceneComponent(*this, fields_.coupleLine, "coupleLine");                          // 11
    // The Calls list names the lifecycle steps wanted for the row, here Initialize and Dispose. A
    // handler that gains or loses such a step needs its list changed too.
    RegisterEntryPoint<GameplayHandler>(&GameplayHandler::Make,                                  // 12
                                        engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
    RegisterEntryPoint<SettingsHandler>(&SettingsHandler::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});  // 13
    RegisterEntryPoint<GameplayRunner>(                                                       // 14
        [](LifetimeScope& s) {
            // UIRoot is looked up with TryResolve, so the runner has to cope without one, while
            // GameDataHolder is required. The runner also receives this scope's lifetime, which
            // ties its work to the current scene load and not to the whole run.
            return std::make_unique<GameplayRunner>(s.Resolve<GameDataHolder>(), s.TryResolve<UIRoot>(), s.GetLifetime());
        });
    RegisterEntryPoint<PowerUpHandler>(&PowerUpHandler::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});    // 15
    RegisterEntryPoint<ShopService>(  // 16
        &ShopService::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
    RegisterEntryPoint<PurchaseSuccessHandler>(  // 17
        &PurchaseSuccessHandler::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
    // This factory captures the scope itself, unlike the others here, because it reads the scene's
    // colours from fields_ when the handler is made. fields_ must therefore stay intact after
    // Configure.
    RegisterEntryPoint<CoupleHandler>([this](LifetimeScope& s) {                              // 18
        std::unique_ptr<CoupleHandler> handler = CoupleHandler::Make(s);
        // Each colour is overridden on its own: a scene that sets just the complete colour keeps
        // the handler's existing incomplete one. This is done before the handler is returned, so
        // nobody who resolves it sees the old colours.
        if (fields_.coupleCompleteColor) handler->completeColor = *fields_.coupleCompleteColor;
        if (fields_.coupleInCompleteColor) handler->inCompleteColor = *fields_.coupleInCompleteColor;
        return handler;
    });
    RegisterEntryPoint<GeneralHandler>(&GeneralHandler::Make,                                    // 19
                                       engine::di::Calls<engine::di::Call::StartAsync, engine::di::Call::Dispose>{});
    // The reward handler it needs is row 22, further down, which works because the lookup sits in
    // the factory and not in the registration.
    RegisterEntryPoint<GameProgressHandler>(                                                  // 20
        [](LifetimeScope& s) {
            // The first five are required; analytics and the race are optional and may arrive as
            // null. The argument order follows the constructor, so a new dependency has to be
            // added in both places.
            return std::make_unique<GameProgressHandler>(s.Resolve<GameDataHolder>(), s.Resolve<ProgressService>(),
                                                         s.Resolve<CurrencyService>(), s.Resolve<GameplayRewardHandler>(),
                                                         s.Resolve<DailyChallengeService>(), s.TryResolve<AnalyticService>(),
                                                         s.TryResolve<RaceService>());
        });
    RegisterEntryPoint<IngameHeaderHandler>(  // 21
        &IngameHeaderHandler::Make, engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
    RegisterEntryPoint<GameplayRewardHandler>(                                                // 22
        [](LifetimeScope& s) { return std::make_unique<GameplayRewardHandler>(s.Resolve<GameDataHolder>()); });
    // Rows 23 and 24 give a factory and no Calls list.
    RegisterEntryPoint<LevelSceneFlowHandler>(&LevelSceneFlowHandler::Make);                   // 23
    RegisterEntryPoint<LevelGenericWindowHandler>(&LevelGenericWindowHandler::Make);           // 24
}

// The base class finishes its own part first, so the views are injected into a scope that is
// already built.
void GameplayLifetimeScope::OnBuilt(engine::Scene& scene) {
    LifetimeScope::OnBuilt(scene);
    // The references are weak to the view's existence: an entry that is unset or already destroyed
    // gives null and is skipped without an error. InjectTree starts from the listed object, so
    // listing the root of a view is enough.
    for (const auto& view : fields_.autoInject)
        if (engine::SceneObject* root = view.Get()) InjectTree(*root);
}

}  // namespace kinloom
