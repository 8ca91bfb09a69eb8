/*
 * Moves the run between the lobby and the gameplay scene, or starts the old generation, as
 * coroutines. A move between the two brings up the game transition if none is active, unloads the
 * scene being left, loads the next one additively, waits for it to report ready, then hides the
 * transition and publishes the change. Scenes are remembered by id, so one that has been unloaded
 * is simply not found. A failed load ends the move early and leaves the transition up. Inject has
 * to run before any move, since the moves use the services it stores.
 */
#include "app/SceneLoader.h"

#include <memory>

#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/LoadingStateService.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/signals/SceneChangedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"
#include "foundation/localisation/Localizer.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "platform/IdleAdService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "SceneLoader";
constexpr LoadingType kGame = LoadingType::GameTransition;
}  // namespace

void SceneLoader::Inject(engine::di::Resolver& resolver) {
    loadingTransition = &resolver.Resolve<LoadingTransition>();
    progressService = &resolver.Resolve<ProgressService>();
    gameService = &resolver.Resolve<GameService>();
    holder = &resolver.Resolve<GameDataHolder>();
    sceneChanged = &resolver.Resolve<engine::MessageBus>();
    loadingStateService = &resolver.Resolve<LoadingStateService>();
}

// Looks the id up on each call instead of keeping a pointer, which would dangle once the scene is
// unloaded.
engine::Scene* SceneLoader::LobbyScene() const { return GetEngine().GetScenes().FindSceneById(lobbyScene); }

engine::Scene* SceneLoader::GameScene() const { return GetEngine().GetScenes().FindSceneById(gameScene); }

void SceneLoader::PublishSceneChanged(SceneType type) { sceneChanged->Publish(SceneChangedSignal(type)); }

engine::Task<> SceneLoader::FirstLoad() {
    if (progressService->LevelNumber() < 2) {
        // A launch that fails publishes nothing, so no level would ever take the loading screen down.
        if (gameService->LaunchGame()) co_return;
        engine::Log::Error(kTag, "Level 1 could not be launched; the lobby opens instead");
    }
    co_await LoadLobbyFull();
}

engine::Task<> SceneLoader::LoadLobbyFull() {
    co_await LoadLobby();
    // LoadLobby returns no result, so a missing scene is the sign that it failed; hiding the
    // transition then would uncover no lobby.
    if (!LobbyScene()) co_return;
    loadingTransition->SetLoadingBar(kGame, 0.9f);
    // Not awaited, unlike in BackToLobby: the change is published while the transition may still
    // be on its way out.
    loadingTransition->AnimateHide(kGame).Forget();
    PublishSceneChanged(SceneType::Lobby);
    IdleAdService::SetInLevel(false);
}

engine::Task<> SceneLoader::LoadLobby() {
    // The level goes first, so that lobby and level are not loaded side by side.
    co_await UnloadLevel();
    engine::Log::Info("Starting loading Lobby");
    engine::Scene* scene = co_await LoadAdditive(lobbySceneReference, "lobby");
    if (!scene) co_return;
    engine::Log::Info("Finished loading Lobby");
    // Stored before the wait below, so LobbyScene finds the lobby while it is still getting ready.
    lobbyScene = scene->GetId();
    // A loaded scene may not be ready to show, so its report is awaited, and one more frame passes
    // before the caller starts to hide the transition.
    co_await engine::WaitUntil([this] { return loadingStateService->IsLobbyReady(); });
    co_await engine::NextFrame();
}

engine::Task<> SceneLoader::LoadLevel() {
    if (!holder->State) co_return;
    // Awaited, so the transition covers the screen before the scenes under it are unloaded.
    co_await ShowIfNoneActive();
    co_await UnloadLevel();
    co_await UnloadLobby();
    engine::Log::Info("Starting loading Level");
    engine::Scene* scene = co_await LoadAdditive(gameSceneReference, "level");
    if (!scene) co_return;
    engine::Log::Info("Finished loading Level");
    // Kept at once, so that a level whose request is withdrawn is still unloaded by the next move.
    gameScene = scene->GetId();
    // Ends in one of two ways: the level is set up, or the request is gone. State is tested for
    // null first because it can be cleared between two checks.
    co_await engine::WaitUntil([this] { return !holder->State || holder->State->LevelState != GameplayState::None; });
    if (!holder->State) {
        engine::Log::Warning(kTag, "The level request was withdrawn before the level was set up");
        co_return;
    }
    // Awaited, so listeners hear of the Game scene after the transition has gone.
    co_await loadingTransition->AnimateHide(kGame);
    PublishSceneChanged(SceneType::Game);
}

engine::Task<> SceneLoader::BackToLobby() {
    co_await ShowIfNoneActive();
    co_await LoadLobby();
    if (!LobbyScene()) co_return;
    co_await loadingTransition->AnimateHide(kGame);
    PublishSceneChanged(SceneType::Lobby);
    IdleAdService::SetInLevel(false);
}

engine::Task<> SceneLoader::UnloadLevel() { co_await Unload(gameScene); }

engine::Task<> SceneLoader::UnloadLobby() {
    if (!LobbyScene()) co_return;
    co_await Unload(lobbyScene);
    // Drops the state of the lobby just unloaded; a ready report left over from it would end the
    // next LoadLobby's wait before the new lobby was ready.
    loadingStateService->ClearLobbyState();
}

engine::Task<> SceneLoader::Unload(int sceneId) {
    engine::SceneManager& scenes = GetEngine().GetScenes();
    engine::Scene* scene = scenes.FindSceneById(sceneId);
    // An id that finds no scene, such as the initial -1, and a scene that is not loaded are left
    // alone, so a second unload does nothing.
    if (!scene || !scene->IsLoaded()) co_return;
    co_await engine::Await(scenes.UnloadSceneAsync(*scene));
}

engine::Task<> SceneLoader::ShowIfNoneActive() {
    // A transition that is already up is kept, so a move begun behind it does not play the show
    // animation again.
    if (loadingTransition->AnyActive()) co_return;
    co_await loadingTransition->AnimateShow(kGame);
}

// Name and description are taken by value: the coroutine suspends during the load and still needs
// both for its messages afterwards.
engine::Task<engine::Scene*> SceneLoader::LoadAdditive(std::string name, std::string what) {
    // A scene this build does not have (the lobby and gameplay scenes come later) leaves the loading screen up.
    if (!GetEngine().GetRegistry().FindScene(name)) {
        engine::Log::Warning(kTag, "No " + what + " scene '" + name + "' is registered; the loading screen stays up");
        co_return nullptr;
    }
    engine::SceneManager& scenes = GetEngine().GetScenes();
    engine::SceneOperation op = scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    co_await engine::Await(op);
    // A failed operation and one without a scene both end as nullptr, so callers have a single
    // case to test.
    engine::Scene* scene = op.Failed() ? nullptr : op.GetScene();
    if (!scene) {
        engine::Log::Error(kTag, "The " + what + " scene '" + name + "' could not be loaded; the loading screen stays up");
        co_return nullptr;
    }
    // Objects that the arriving scene makes later without a parent go with it.
    scenes.SetActiveScene(*scene);
    co_return scene;
}

// --- the old generation ----------------------------------------------------------------------------------

engine::Task<> SceneLoader::LoadOldDesign() {
    GameManager* created = GameManager::CreateInstance();
    if (!created) {
        engine::Log::Error(kTag, "The old generation's root could not be made; the loading screen stays up");
        co_return;
    }
    created->Initialize();
    co_await WaitAtFrameEnds([] {
        // The root is looked up again at each check instead of captured, as it may be gone by
        // then; a missing root ends the wait rather than prolonging it for ever.
        GameManager* gm = GameManager::Current();
        Localizer* localizer = gm ? gm->Localizer() : nullptr;
        return !gm || (gm->Is3rdPatyInitialized() && localizer && localizer->IsInitialized());
    });
    loadingTransition->SetLoadingBar(kGame, 0.4f);
    std::string sceneName = co_await ChooseOldScene();
    loadingTransition->SetLoadingBar(kGame, 0.7f);
    engine::Scene* scene = co_await LoadAdditive(sceneName, "old generation's");
    // Fetched anew after the load, during which the root may have gone. The boot is counted only
    // when both scene and root are there.
    GameManager* gm = GameManager::Current();
    if (!scene || !gm) co_return;
    gm->CountBoot();
    loadingTransition->SetLoadingBar(kGame, 0.9f);
    co_await engine::WaitUntil([] {
        GameManager* root = GameManager::Current();
        // Either flag is enough, since ChooseOldScene may have picked the main menu or the scene
        // of level 1.
        return !root || root->MenuReady || root->GameReady;
    });
    loadingTransition->SetLoadingBar(kGame, 1.0f);
    co_await loadingTransition->AnimateHide(kGame);
}

// The condition is tested before the first wait, so one that already holds costs no frame. It is
// taken by value so that it lives as long as the coroutine.
engine::Task<> SceneLoader::WaitAtFrameEnds(std::function<bool()> condition) {
    while (!condition()) co_await engine::NextFrameEnd();
}

engine::Task<std::string> SceneLoader::ChooseOldScene() {
    // Walks from the root to the level's data on each call, so no pointer is kept across frames; a
    // missing link on the way gives null.
    auto levelOne = [] {
        GameManager* gm = GameManager::Current();
        GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
        return progress ? progress->GetProgressLevelData(1) : nullptr;
    };
    GameManager* gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    // A player on level 5 gets the main menu at once. On level 1 the level's data is needed too,
    // and without it the menu opens as well.
    if (!progress || progress->LevelNumber() != 1 || !levelOne()) co_return originalMainMenu;
    // Reading the asset starts its load.
    co_await WaitAtFrameEnds([levelOne] {
        ProgressLevelData* e = levelOne();
        // Stops on success, on failure, or when the data is gone, so a level that cannot be loaded
        // does not block the start.
        return !e || e->LoadFailed() || e->LevelAsset() != nullptr;
    });
    ProgressLevelData* e = levelOne();
    std::shared_ptr<LevelAsset> asset = e ? e->LevelAsset() : nullptr;
    if (!asset) {
        engine::Log::Error(kTag, "Level 1 could not be loaded; the old main menu opens instead");
        co_return originalMainMenu;
    }
    // The name is stored in the level asset itself, which is why the load had to finish before the
    // scene could be chosen.
    co_return asset->sceneName;
}

}  // namespace kinloom
