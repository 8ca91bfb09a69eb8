#pragma once

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseLevelArranger;
class CameraXYPanner;
class GameplayBooter;
class GameplayDrawerDockView;
class GameplayLifeTimeManager;
class FailResultView;
class HardLevelIntroView;
class HintView;
class InfinityCursor;
class PowerupUnlockPopup;
class QuitLevelPopup;
class WinResultView;
class LevelGeneratorManager;
class LevelManager;
class PersonDragger;
class PowerupManager;
class WorldToViewportTransformer;
class ZoomSliderView;

// The generated-time group of the gameplay scene: the lives-and-time loop, its entrance and developer cheat,
// its own header (home button, level or placed-persons bar, clock over the hearts, coins), danger edges, intro
// card and the two revive offers, laid out for the 720x1280 reference screen over the board, clues, power-up
// bar, zoom slider and result views the scene shares.
struct LifeTimeGameplayGroup {
    engine::Camera& camera;
    CameraXYPanner& panner;
    LevelManager& levelManager;
    BaseLevelArranger& arranger;
    LevelGeneratorManager& generator;
    PersonDragger& dragger;
    WorldToViewportTransformer& viewporter;
    engine::SceneObject& canvas;
    HintView& hintView;
    GameplayDrawerDockView& dock;
    PowerupManager& powerups;
    ZoomSliderView& zoom;
    engine::SceneObject& confetti;
    engine::Transform& effects;
    InfinityCursor& cursor;
    HardLevelIntroView& hardIntro;
    WinResultView& win;
    FailResultView& fail;
    QuitLevelPopup& quit;
    PowerupUnlockPopup& unlockPopup;
    GameplayBooter& booter;

    // The loop of the group (inactive until the booter chooses it); its views are handed to the booter.
    GameplayLifeTimeManager& Build(const char* name) const;
};

}  // namespace kinloom
