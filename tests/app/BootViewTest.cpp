/*
 * Loads a boot scene through the engine's registry, then opens and closes a second scene on top of
 * it and checks that the boot camera and backdrop switch off and on again. The three states run in
 * order on the same loaded scene, so each begins from what the one before it left.
 */
#include <gtest/gtest.h>

#include "app/BootView.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameEngineFixture.h"

namespace {

class BootViewTest : public testsupport::GameEngineFixture {};

// The boot scene stays loaded: its camera and backdrop draw only while it is the one scene open, off under the
// first scene and back on once that scene is gone.
TEST_F(BootViewTest, TheBootCameraAndBackdropDrawOnlyWhileNoOtherSceneIsLoaded) {
    engine::Camera* camera = nullptr;
    engine::SceneObject* backdrop = nullptr;
    // The builder fills camera by reference while the scene loads, so the pointer stays null until
    // LoadScene has run.
    GetEngine().GetRegistry().AddScene("Boot", [&](engine::Scene&) {
        engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
        kinloom::app::BuildBootView(cameraObject);
        camera = cameraObject.GetComponent<engine::Camera>();
    });
    GetEngine().GetRegistry().AddScene("Elsewhere", [](engine::Scene&) { engine::SceneObject::Create("Other"); });
    auto& scenes = GetEngine().GetScenes();
    ASSERT_NE(scenes.LoadScene("Boot"), nullptr);
    for (auto* renderer : GetEngine().GetWorld().FindObjectsOfType<engine::SpriteRenderer>(true))
        if (renderer->GetSceneObject().GetName() == "Background") backdrop = &renderer->GetSceneObject();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(backdrop, nullptr);

    struct Case {
        const char* what;
        bool other;
    };
    for (Case s : {Case{"alone", false}, Case{"under another scene", true}, Case{"alone again", false}}) {
        SCOPED_TRACE(s.what);
        if (s.other) scenes.LoadScene("Elsewhere", engine::LoadSceneMode::Additive);
        else if (auto* other = scenes.FindScene("Elsewhere")) scenes.UnloadSceneAsync(*other);
        // The unload is asynchronous, so a few frames must pass before the state is checked.
        Step(3);
        EXPECT_EQ(camera->IsEnabled(), !s.other);
        EXPECT_EQ(backdrop->IsActiveSelf(), !s.other);
    }
}

}  // namespace
