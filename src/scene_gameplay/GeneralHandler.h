#pragma once
#include <memory>
#include <string>

#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "scene_gameplay/GameplayScopeHandler.h"
#include "scene_gameplay/ReviveType.h"

namespace kinloom {

class AnalyticService;
class BaseLevel;
class CameraXYPanner;
class CoupleHandler;
class CurrencyService;
class GameDataHolder;
class GameState;
class GameService;
class GameplayHandler;
class GameplayRewardHandler;
class GameplayRunner;
class HapticService;
class LevelHolder;
class LevelSceneFlowHandler;
class PersonDragger;
class ProgressService;
class RvAdService;
class SceneLoader;
class ShopService;
class UIRoot;

// The gameplay scene's start and its result buttons: it makes the requested level under the level holder, hands it
// to the play loop, keeps the clue texts in the active language, and carries out home, retry, the double reward,
// the revives, declining the revive and giving up. A level that cannot be made sends the player back to the lobby.
class GeneralHandler : public GameplayScopeHandler {
public:
    static constexpr const char* kDoublePlacement = "double_level_reward";
    static constexpr const char* kRevivePlacement = "revive";

    struct Deps {
        GameplayHandler* regularGameplay = nullptr;
        CoupleHandler* coupleHandler = nullptr;
        GameDataHolder* holder = nullptr;
        LevelHolder* levelHolder = nullptr;
        UIRoot* uiRoot = nullptr;
        ProgressService* progressService = nullptr;
        CurrencyService* currencyService = nullptr;
        RvAdService* rvAdService = nullptr;
        HapticService* hapticService = nullptr;
        AnalyticService* analyticService = nullptr;
        ShopService* shopService = nullptr;
        GameplayRunner* gameplayRunner = nullptr;
        PersonDragger* personDragger = nullptr;
        CameraXYPanner* cameraXyPanner = nullptr;
        SceneLoader* sceneLoader = nullptr;
        GameService* gameService = nullptr;
        GameplayRewardHandler* rewardHandler = nullptr;
        LevelSceneFlowHandler* levelFlow = nullptr;
        engine::MessageBus* bus = nullptr;
    };

    // `lifetime` is the gameplay scope's: the start and every step the buttons await end with the scene.
    GeneralHandler(Deps deps, engine::Lifetime& lifetime);
    static std::unique_ptr<GeneralHandler> Make(engine::di::LifetimeScope& scope);

    engine::Task<> StartAsync(engine::CancelToken cancellation);
    void Dispose();
    void Localize();

    void OnVictoryActionClicked();
    void OnWinDoubleClicked();
    void OnHomeClicked();
    void OnRetryClicked();
    void OnReviveAction(ReviveType reviveType);
    void OnReviveAdsClicked(ReviveType reviveType);
    engine::Task<> OnReviveCancel(ReviveType reviveType);
    void OnGiveUp();

    // A main level of a Match node: the couple loop plays it.
    static bool IsCoupleLevel(const GameState& state);

    // A developer hook: completes the level at once.
    void DebugCompleteLevel(bool isWin);

    // Grants the won rewards once more (the rewarded advertisement's reward).
    void DoDouble();
    void DoRevive(ReviveType reviveType, bool ad);

private:
    // False (logged) when no level could be made.
    engine::Task<bool> InitializeLevel();
    engine::Task<BaseLevel*> CreateLevel(std::string key, std::string what);
    // The request is withdrawn and the player goes back to the lobby.
    void AbandonLevel(const std::string& why);
    void BackToLobby();
    engine::Task<> LeaveForLobby();
    void DoReviveAds(ReviveType reviveType);
    void ResetCompletion(engine::tween::Sequence& sequence);
    engine::Task<> AnimateFailResult(ReviveType reviveType);
    engine::Task<> AnimateLoseButtons();
    void QuitAnalytics();
    engine::Task<> OpenAdInfoWindow();
    void Haptic();

    // The scene's components went with their scene while a step waited: the step stops there.
    bool SceneGone() const;

    Deps d;
    engine::Ref<UIRoot> uiRootRef;
    engine::Ref<LevelHolder> levelHolderRef;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
