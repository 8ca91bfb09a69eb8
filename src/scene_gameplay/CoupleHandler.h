#pragma once
#include <memory>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "foundation/util/RandomRangeFloat.h"
#include "level/model/Sublevel.h"
#include "scene_gameplay/GameplaySceneLoop.h"

namespace engine {
class Camera;
class Component;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class AnalyticService;
class AudioManager;
class BaseLevel;
class CameraXYPanner;
class CoupleArranger;
class CoupleConnector;
class CoupleGameplayView;
class CoupleGenerator;
class CoupleLevel;
class CoupleLine;
class CurrencyService;
class GameDataHolder;
class GameProgressHandler;
class GameState;
class HapticService;
class IngameHeaderArea;
class LevelBackground;
class LevelHolder;
class LevelSceneFlowHandler;
class LoadingTransition;
class Person;
class ProgressService;
class SkinService;
class StoreReviewService;
class UIRoot;
class WorldToViewportTransformer;
struct WinResultData;

// The couple play loop of the gameplay scene: the persons of a couple level pop in, the player draws lines
// between them, a right pair flies together and vanishes with its clue, a wrong pair only flashes and shakes, and
// the level is won, with its rewards and the victory window, once every couple is matched. It cannot be lost.
class CoupleHandler : public GameplaySceneLoop {
public:
    // The scene's components (and the analytics) by handle, the scope's services by pointer.
    struct Deps {
        engine::Ref<UIRoot> uiRoot;
        GameDataHolder* holder = nullptr;
        engine::Ref<CoupleConnector> coupleConnector;
        engine::Ref<CoupleLine> coupleLine;
        engine::Ref<AudioManager> audioManager;
        HapticService* hapticService = nullptr;
        engine::Ref<WorldToViewportTransformer> worldToViewport;
        engine::Ref<AnalyticService> analyticService;
        ProgressService* progressService = nullptr;
        engine::Ref<CoupleGenerator> coupleGenerator;
        StoreReviewService* reviewService = nullptr;
        CurrencyService* currencyService = nullptr;
        engine::Ref<LevelHolder> levelHolder;
        engine::Ref<CoupleArranger> coupleArranger;
        engine::Ref<CameraXYPanner> cameraPanner;
        SkinService* skinService = nullptr;
        engine::Ref<LevelBackground> levelBackground;
        GameProgressHandler* progressHandler = nullptr;
        LevelSceneFlowHandler* levelFlow = nullptr;
        engine::Ref<LoadingTransition> loadingTransition;
    };

    // `lifetime` is the gameplay scope's: the start's waits, the judgements' tweens and the win's flow end with
    // the scene.
    CoupleHandler(Deps deps, engine::Lifetime& lifetime);
    static std::unique_ptr<CoupleHandler> Make(engine::di::LifetimeScope& scope);

    // Sets the couple level up behind the loading screen and plays its entrance; done when it can be played.
    engine::Task<> StartCoupleView();
    engine::Task<> ApplySkins();
    void SetCoupleLevel();
    void SetUpHints(const HintList& hints);
    void HideHints();
    engine::Task<> AnimateEntrance();

    void OnCoupleConnectorP1Connected(Person& person);
    void OnCoupleConnectorP2Connected(Person& person1, Person& person2);
    void OnCoupleConnectorP2Disconnected(Person& person1, Person& person2);
    void OnCoupleConnectorConnectDrag(engine::Vec3 pos);
    void OnCoupleConnectorConnectEnd(Person* person1, Person* person2);
    void OnLevelCompleted(BaseLevel& level, bool isWin);

    engine::Color completeColor{0, 0, 0, 1};
    engine::Color inCompleteColor{0, 0, 0, 1};
    engine::Color correctColor{0, 1, 0, 1};
    engine::Color wrongColor{1, 0, 0, 1};
    float coupleWrongShakeDuration = 0.65f;
    float coupleWrongShakeStrength = 0.25f;
    int coupleWrongShakeVibrato = 15;
    float coupleWrongNormalDuration = 0.35f;
    float connectCorrectSpeed = 10;
    float maxConnectDuration = 0.5f;
    RandomRangeFloat personDuration{0, 0.2f};

private:
    CoupleLevel* Level() const;
    CoupleGameplayView* View() const;
    void JudgeRight(CoupleLevel& level, Person& person1, Person& person2, CoupleLine& copy, engine::Vec3 centre);
    void JudgeWrong(Person& person1, Person& person2, CoupleLine& copy);

    Deps d;
};

}  // namespace kinloom
