#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class MessageBus;
class Scene;
namespace di {
class Resolver;
}
}  // namespace engine

namespace kinloom {

class GameDataHolder;
class GameService;
class LoadingStateService;
class LoadingTransition;
class ProgressService;

// The boot scene's component that moves the player between the lobby and the gameplay scene, each loaded
// next to the boot scene behind the game transition, and that hands the run to the old generation when the
// start-up chooses it. A move waits until the arriving scene reports ready before the transition goes.
class SceneLoader : public engine::Component {
public:
    enum class SceneType : int32_t { None = 0, Lobby = 1, Game = 2 };

    static constexpr const char* kLobbyScene = "LobbyScene";
    static constexpr const char* kGameScene = "GameScene";
    static constexpr const char* kOriginalMainMenu = "MainMenuScene";

    // Settings of the boot scene: the scenes it opens.
    std::string originalMainMenu = kOriginalMainMenu;
    std::string lobbySceneReference = kLobbyScene;
    std::string gameSceneReference = kGameScene;

    void Inject(engine::di::Resolver& resolver);

    // The first scene of the run: level 1 straight away for a player who has not passed it, else the lobby.
    engine::Task<> FirstLoad();
    // The old generation's root and its first scene.
    engine::Task<> LoadOldDesign();
    engine::Task<> LoadLobbyFull();
    // Replaces the gameplay scene by a lobby that has reported ready.
    engine::Task<> LoadLobby();
    // Replaces whatever is shown by the requested level; nothing without a request.
    engine::Task<> LoadLevel();
    engine::Task<> BackToLobby();
    engine::Task<> UnloadLevel();
    engine::Task<> UnloadLobby();

    // The scenes loaded last (nullptr when none is loaded).
    engine::Scene* LobbyScene() const;
    engine::Scene* GameScene() const;

private:
    // Loads a scene next to the boot scene; the loaded scene, or nullptr (logged) when it cannot be.
    engine::Task<engine::Scene*> LoadAdditive(std::string name, std::string what);
    engine::Task<> Unload(int sceneId);
    engine::Task<> ShowIfNoneActive();
    void PublishSceneChanged(SceneType type);
    // The old root's first scene: level 1's scene for a player on level 1, else the old main menu.
    engine::Task<std::string> ChooseOldScene();
    // The old generation's wait: checked at the end of each frame.
    engine::Task<> WaitAtFrameEnds(std::function<bool()> condition);

    engine::Ref<LoadingTransition> loadingTransition;
    ProgressService* progressService = nullptr;
    GameService* gameService = nullptr;
    GameDataHolder* holder = nullptr;
    engine::MessageBus* sceneChanged = nullptr;
    LoadingStateService* loadingStateService = nullptr;
    int lobbyScene = -1;
    int gameScene = -1;
};

}  // namespace kinloom
