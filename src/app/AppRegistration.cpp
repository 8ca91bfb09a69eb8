#include "app/AppRegistration.h"

#include "app/BootView.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "features/events/EventDataService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom::app {

void Register(engine::Registry& registry) {
    // A minimal boot scene: the camera and the root the start-up flow grows from.
    registry.AddScene(kBootScene, [](engine::Scene&) {
        engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        BuildBootView(camera);
        engine::SceneObject::Create("Boot");
    });
}

void AddBootInitializers(engine::Engine& engine) {
    // The live-ops registry first: the event system waits for it.
    engine.AddInitializer("LiveOpsSystem", [&engine] { engine.Module<LiveOpsSystem>().Initialize(); });
    // The in-house event system, once the live-ops one exists: its event data service.
    engine.AddInitializer("EventSystem", [] { EventDataService::Install(std::make_shared<EventDataService>()); });
}

}  // namespace kinloom::app
