#pragma once
#include "app/SceneLoader.h"

namespace engine {
class Registry;
class Scene;
}  // namespace engine

namespace kinloom {

// The newer generation's lobby, laid out for the 720x1280 reference: the section window with its sections
// (play, stories, skins, and the empty ones of the calendar and town), the footer's tabs, the play window
// with its level path, Play button and race button, the story and skin windows; its registry and its scope.
class LobbyScene {
public:
    // The name the boot scene's lobbySceneReference holds.
    static constexpr const char* kSceneName = SceneLoader::kLobbyScene;
    static constexpr int kNodeCount = 7;

    static void Register(engine::Registry& registry);
    static void Build(engine::Scene& scene);
};

}  // namespace kinloom
