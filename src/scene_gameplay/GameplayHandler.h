#pragma once
#include <memory>
#include <vector>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/GameplayMode.h"
#include "gameplay/GameplayLoopSteps.h"
#include "level/model/Sublevel.h"
#include "scene_gameplay/GameplaySceneLoop.h"
#include "scene_gameplay/ReviveType.h"

namespace engine {
class Camera;
class Component;
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class AnalyticService;
class AudioManager;
class BaseLevel;
class BottomLevelArranger;
class CameraXYPanner;
class CurrencyService;
class DailyChallengeService;
class GameDataHolder;
class GameProgressHandler;
class GameState;
class GameplayRunner;
class HapticService;
class HintData;
class IngameHeaderArea;
class Level;
class LevelBackground;
class LevelSceneFlowHandler;
class LoadingTransition;
class LocalizerService;
class Person;
class PersonDragger;
class PersonDrawer;
class PersonSlot;
struct PlacedMove;
class PowerUpService;
class ProgressService;
class RegularGameplayView;
class SkinService;
class StoreReviewService;
class StoryService;
class UIRoot;
class WorldToViewportTransformer;
struct WinResultData;
class GameplayRewardHandler;

// The regular play loop of the gameplay scene (main levels, stories, the daily challenge): it sets the created
// level up, plays its entrance, judges every drop, charges wrong ones to the lives or the timer, moves through the
// sublevels and ends the level with the victory or the revive window.
class GameplayHandler : public GameplaySceneLoop {
public:
    static constexpr float minOrtho = 8;
    static constexpr float maxOrtho = 18;
    // Sublevel 0's camera size above which a level may zoom and pan.
    static constexpr float kZoomPanSize = 13;

    // The scene's components (and the analytics) by handle, the scope's services by pointer.
    struct Deps {
        engine::Ref<UIRoot> uiRoot;
        GameDataHolder* holder = nullptr;
        ProgressService* progressService = nullptr;
        engine::Ref<BottomLevelArranger> bottomLevelArranger;
        engine::Ref<CameraXYPanner> cameraXyPanner;
        PowerUpService* powerUpService = nullptr;
        CurrencyService* currencyService = nullptr;
        LocalizerService* localizerService = nullptr;
        SkinService* skinService = nullptr;
        GameplayRunner* gameplayRunner = nullptr;
        engine::Ref<PersonDragger> personDragger;
        engine::Ref<AudioManager> audioManager;
        HapticService* hapticService = nullptr;
        engine::Ref<WorldToViewportTransformer> worldToViewport;
        engine::MessageBus* bus = nullptr;
        engine::Ref<AnalyticService> analyticService;
        engine::Ref<LevelBackground> levelBackground;
        StoreReviewService* storeReviewService = nullptr;
        GameProgressHandler* progressHandler = nullptr;
        // What a win pays, so the victory window shows the same amounts.
        GameplayRewardHandler* rewardHandler = nullptr;
        StoryService* storyService = nullptr;
        DailyChallengeService* dailyChallengeService = nullptr;
        LevelSceneFlowHandler* levelFlow = nullptr;
        engine::Ref<LoadingTransition> loadingTransition;
    };

    // `lifetime` is the gameplay scope's: the flows, tweens and callbacks of the loop end with the scene.
    GameplayHandler(Deps deps, engine::Lifetime& lifetime);
    static std::unique_ptr<GameplayHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();
    void Dispose();

    // Sets the created level up, plays its entrance and the start flow; done when the level is ready for play.
    engine::Task<> StartRegularView();
    void SetPowerUps();
    // Places every answer person of the clue still in the tray.
    engine::Task<> UseEraser(std::shared_ptr<HintData> clue);
    // Places the person the slot accepts.
    engine::Task<> AnimateFillSlot(engine::Ref<PersonSlot> slot);
    void OnHintBeginDrag();
    void OnZoomValueChanged(float value);

    void OnPersonDraggerPut(PersonDrawer& tray, Person& person, PersonSlot& slot);
    void OnLevelSublevelChanged(Level& level, Sublevel& previous, Sublevel& current);
    void OnLevelCompleted(BaseLevel& level, bool isWin);
    void OnPersonDraggerStartDragPerson(Person& person);
    void OnPersonDraggerHit();
    void OnCameraPannerPan(engine::Camera& camera);

    // A power-up's person put on its slot (the level takes it unjudged): the returned tween for its looks.
    engine::tween::Sequence FinalizePutPerson(Person& person, PersonSlot& slot);

    // 1 − (s − 8) / (reach − 8), the size clamped to 8..reach; the reach is 18 unless the stage in play needs more.
    static float ZoomSliderValue(float size, float reach = maxOrtho);
    // reach + (8 − reach) × v, not clamped.
    static float ZoomSize(float value, float reach = maxOrtho);
    // What runs out when the level is lost: Time unless the lives are gone.
    static ReviveType GetReviveType(const GameState& state);
    bool CheckCanZoomPan(const BottomLevelArranger& arranger, const Level& level, float size) const;
    // StoryClassic never; a main level only when its record allows it; then whenever sublevel 0's camera size is
    // above `size`.
    static bool CanZoomPanFor(GameplayMode mode, bool levelAllows, float firstSublevelSize, float size);
    // The camera's pan limits around the slots' bounds: 3 in from each side, both vertical ones 3 lower.
    struct PanLimits {
        float minX, maxX, minY, maxY;
    };
    static PanLimits GetPanLimits(engine::Vec3 center, engine::Vec3 extents);
    bool IsRemoveTime(int& seconds) const;
    bool CanZoomPan() const { return canZoomPan; }
    bool IsInfinityCursorShown() const { return infinityCursorShown; }

    // The sublevel change's timings: the old stage out in 0.5 s, the camera's move and the new stage's
    // showing 0.8 s each.
    GameplayLoopSteps::StageTransition transitionTimings{0.5f, 0.8f, 0.8f, 0.08f};

private:
    Level* CurrentLevel() const;
    RegularGameplayView* RegularView() const;

    engine::Task<> ApplySkins();
    void SetUpRegularLevel();
    void SetLevel();
    void SetLevelRewards();
    void InitializeVisuals();
    void SetZoomPan();
    void SetZoomSliderSize(float size);
    void SetInfinityCursor(bool state);
    void SetProgressView();
    void SetHints(const HintList& hints);
    engine::Task<> AnimateDefaultEntrance();
    void SubscribeRegularCallbacks();
    void TryStartGameplay();
    void ReturnUnjudged(PersonDrawer& tray, Person& person, PersonSlot& slot);
    engine::tween::Sequence AnimatePlaced(Level& level, Person& person, PersonSlot& slot, const PlacedMove& placed);
    void OnPutCompleted();
    void ResumeTimerUnlessComplete(const engine::Ref<Sublevel>& sublevel);
    void SetTimerPause(bool paused);
    engine::tween::Tween MoveCamera(engine::Vec3 target, float size, float duration, bool clampSlider);
    engine::Vec2 ViewportPosOf(const Person& person) const;

    void LevelStartAnalytics();
    void LevelStep(int sublevelNumber, int score);
    void LevelCompleteAnalytics(int levelNumber, int score);
    void LevelFailAnalytics();

    engine::Task<> ShowRevive(ReviveType type);

    Deps d;
    engine::DisposeBag disposable;
    bool canZoomPan = false;
    // The slider's widest size: as far out as the stage in play opened, so the player can zoom back to it.
    float zoomReach = maxOrtho;
    bool infinityCursorShown = false;
    // Once hidden by a touch, the cursor stays hidden for the level.
    bool infinityCursorDismissed = false;
};

}  // namespace kinloom
