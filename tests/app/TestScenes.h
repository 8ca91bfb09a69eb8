#pragma once
#include <memory>

#include "analytics/AnalyticService.h"
#include "app/ApplicationFlow.h"
#include "app/AudioManager.h"
#include "app/GameplayLifetimeScope.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleLine.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/LocalReposService.h"
#include "app/MainLifetimeScope.h"
#include "app/SceneLoader.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "gameplay/CameraXYPanner.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelHolder.h"

namespace apptest {

// Small stand-ins for the boot, lobby and gameplay scenes: their components and their scope, made as the real
// scenes' builders make them ("TestBootWithoutFonts" leaves the font fallbackers out). Lobby and gameplay take
// the loaded global scope as their parent, if there is one.
inline void RegisterTestScenes(engine::Registry& registry) {
    using engine::SceneObject;
    using namespace kinloom;
    registry.AddScene("TestBoot", [](engine::Scene& scene) {
        SceneObject& boot = SceneObject::Create("Boot");
        scene.SetScope(std::make_unique<GlobalLifetimeScope>(GlobalLifetimeScope::Fields{
            &boot.AddComponent<SceneLoader>(), &boot.AddComponent<FontFallbackers>(), &boot.AddComponent<AudioManager>(),
            &LoadingTransition::Build(boot, nullptr), &boot.AddComponent<LocalReposService>(),
            &boot.AddComponent<ApplicationFlow>(), &boot.AddComponent<AnalyticService>()}));
    });
    registry.AddScene("TestBootWithoutFonts", [](engine::Scene& scene) {
        SceneObject& boot = SceneObject::Create("Boot");
        scene.SetScope(std::make_unique<GlobalLifetimeScope>(GlobalLifetimeScope::Fields{
            &boot.AddComponent<SceneLoader>(), nullptr, &boot.AddComponent<AudioManager>(),
            &LoadingTransition::Build(boot, nullptr), &boot.AddComponent<LocalReposService>(),
            &boot.AddComponent<ApplicationFlow>(), &boot.AddComponent<AnalyticService>()}));
    });
    registry.AddScene("TestLobby", [](engine::Scene& scene) {
        SceneObject& root = SceneObject::Create("Lobby");
        scene.SetScope(std::make_unique<MainLifetimeScope>(
            MainLifetimeScope::Fields{&root.AddComponent<WorldToViewportTransformer>(), &root.AddComponent<UIRoot>()},
            GlobalLifetimeScope::Current()));
    });
    registry.AddScene("TestGameplay", [](engine::Scene& scene) {
        SceneObject& root = SceneObject::Create("Gameplay");
        scene.SetScope(std::make_unique<GameplayLifetimeScope>(
            GameplayLifetimeScope::Fields{&root.AddComponent<BottomLevelArranger>(), &root.AddComponent<PersonDragger>(),
                                          &root.AddComponent<WorldToViewportTransformer>(), &root.AddComponent<UIRoot>(),
                                          &root.AddComponent<LevelHolder>(), &root.AddComponent<CameraXYPanner>(),
                                          &root.AddComponent<LevelBackground>(), &root.AddComponent<CoupleGenerator>(),
                                          &root.AddComponent<CoupleArranger>(), &root.AddComponent<CoupleConnector>(),
                                          &root.AddComponent<CoupleLine>()},
            GlobalLifetimeScope::Current()));
    });
}

// Loads a test scene next to the others; the scope it carries.
inline engine::di::LifetimeScope* LoadTestScene(const char* name) {
    return engine::di::LifetimeScope::Of(engine::SceneManager::Current().LoadScene(name, engine::LoadSceneMode::Additive));
}

// The test boot scene with the run's services, its start-up left without the lobby and gameplay scenes to
// open, so a test drives the services and windows alone.
inline engine::di::LifetimeScope* LoadTestBootAlone(engine::Registry& registry) {
    RegisterTestScenes(registry);
    registry.RemoveScene(kinloom::SceneLoader::kLobbyScene);
    registry.RemoveScene(kinloom::SceneLoader::kGameScene);
    return LoadTestScene("TestBoot");
}

}  // namespace apptest
