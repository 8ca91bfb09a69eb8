#include "app/AppRegistration.h"

#include "app/BootView.h"
#include "app/LoadingTransition.h"
#include "app/LocalReposService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "features/events/EventDataService.h"
#include "features/race/RaceConfigRepo.h"
#include "features/stories_skins_shop/StoryCatalogue.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom::app {

void Register(engine::Registry& registry) {
    // A minimal boot scene: the camera, the title view as the publisher's splash, and the root the start-up
    // flow grows from, with the loading screen up from the first frame.
    registry.AddScene(kBootScene, [](engine::Scene&) {
        engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        engine::SceneObject& splash = BuildBootView(camera);
        engine::SceneObject& boot = engine::SceneObject::Create("Boot");
        LoadingTransition::Build(boot, &splash);
        auto& repos = boot.AddComponent<LocalReposService>();
        repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Load());
        StoryCatalogue stories = StoryCatalogue::Shipped();
        repos._levelPrefabs = std::move(stories.classic);
        repos._levelGraphPrefabs = std::move(stories.graph);
    });
}

void AddBootInitializers(engine::Engine& engine) {
    // The live-ops registry first: the event system waits for it.
    engine.AddInitializer("LiveOpsSystem", [&engine] { engine.Module<LiveOpsSystem>().Initialize(); });
    // The in-house event system, once the live-ops one exists: its event data service.
    engine.AddInitializer("EventSystem", [] { EventDataService::Install(std::make_shared<EventDataService>()); });
}

}  // namespace kinloom::app
