#include "app/AppRegistration.h"

#include "app/BootView.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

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

void AddBootInitializers(engine::Engine& engine) {}

}  // namespace kinloom::app
