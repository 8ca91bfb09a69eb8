#include "app/AppRegistration.h"

#include <memory>

#include "analytics/AnalyticService.h"
#include "app/ApplicationFlow.h"
#include "app/AudioManager.h"
#include "app/BootView.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/LocalReposService.h"
#include "app/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "features/challenges/DailyChallengeLevelList.h"
#include "features/events/QelEventSystem.h"
#include "features/race/RaceConfigRepo.h"
#include "features/stories_skins_shop/StoryCatalogue.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/FontFallbackers.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom::app {

void Register(engine::Registry& registry) {
    // The boot scene: the camera, the title view as the publisher's splash, the loading screen up from the
    // first frame, and the run's scope over the boot components; its start-up opens the first scene.
    registry.AddScene(kBootScene, [](engine::Scene& scene) {
        engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        engine::SceneObject& splash = BuildBootView(camera);
        engine::SceneObject& boot = engine::SceneObject::Create("Boot");
        GlobalLifetimeScope::Fields fields;
        fields.applicationFlow = &boot.AddComponent<ApplicationFlow>();
        fields.sceneLoader = &boot.AddComponent<SceneLoader>();
        fields.audioManager = &boot.AddComponent<AudioManager>();
        fields.loadingTransition = &LoadingTransition::Build(boot, &splash);
        fields.fontFallbackers = &boot.AddComponent<FontFallbackers>();
        // Without it a CJK language would draw no glyphs: its face loads only while that language is active.
        fields.fontFallbackers->_fallbackers.emplace_back(&boot.AddComponent<CJKFallbacker>());
        fields.analyticService = &boot.AddComponent<AnalyticService>();
        auto& repos = boot.AddComponent<LocalReposService>();
        repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Load());
        StoryCatalogue stories = StoryCatalogue::Shipped();
        repos._levelPrefabs = std::move(stories.classic);
        repos._levelGraphPrefabs = std::move(stories.graph);
        repos._itemRepo = ShopItemRepo::Shipped();
        repos._dailyChallengeLevels = DailyChallengeLevelList::Shipped().Levels;
        fields.localReposService = &repos;
        scene.SetScope(std::make_unique<GlobalLifetimeScope>(std::move(fields)));
    });
}

void AddBootInitializers(engine::Engine& engine) {
    // The live-ops registry first: the event system waits for it.
    engine.AddInitializer("LiveOpsSystem", [&engine] { engine.Module<LiveOpsSystem>().Initialize(); });
    // The in-house event system: it makes its services once the live-ops one exists.
    engine.AddInitializer("EventSystem", [&engine] { engine.Module<QelEventSystem>().Initialize(); });
}

}  // namespace kinloom::app
