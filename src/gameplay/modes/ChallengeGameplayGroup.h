#pragma once

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseLevelArranger;
class BaseReviveView;
class CameraXYPanner;
class FailResultView;
class GameplayBooter;
class GameplayDrawerDockView;
class GameplayUtil;
class HintView;
class LevelManager;
class PersonDragger;
class PowerupUnlockPopup;
class QuitLevelPopup;
class WinChallengeResultView;
class WorldToViewportTransformer;

// The challenge group of the gameplay scene: its play loop, entrance and developer cheat, and its own header
// (home button, countdown bar with its stars, timer, extension button, coins), laid out for the 720x1280
// reference screen over the board the scene shares.
struct ChallengeGameplayGroup {
    engine::Camera& camera;
    CameraXYPanner& panner;
    LevelManager& levelManager;
    BaseLevelArranger& arranger;
    PersonDragger& dragger;
    WorldToViewportTransformer& viewporter;
    engine::SceneObject& canvas;
    HintView& hintView;
    GameplayDrawerDockView& dock;
    engine::SceneObject& confetti;
    engine::Transform& effects;
    FailResultView& fail;
    BaseReviveView& revive;
    QuitLevelPopup& quit;
    PowerupUnlockPopup& unlockPopup;
    GameplayBooter& booter;

    // The group object (inactive until the booter chooses it) and its header, both handed to the booter.
    engine::SceneObject& Build(const char* name) const;
};

}  // namespace kinloom
