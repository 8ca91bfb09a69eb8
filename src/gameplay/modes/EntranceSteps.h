#pragma once
#include <functional>
#include <optional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/modes/ICamOrthoLimits.h"
#include "level/camera/LevelCamSetting.h"
#include "level/model/SublevelItemRef.h"

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseLevelArranger;
class ChallengeIntroPopup;
class CountdownTimer;
class GameplayDrawerDockView;
class GameplayUtil;
class HintView;
class Level;
class LevelManager;
class PersonDrawer;
class PowerupManager;
class Sublevel;
class ZoomSliderView;

// What the mode entrances do alike: frame the whole tree, sync the zoom slider, fly the camera into the first
// sublevel while the rest dims, and bring the clues and the tray in.
namespace EntranceSteps {

template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& component) {
    return component ? &component->GetSceneObject().GetTransform() : nullptr;
}

Level* CurrentLevel(const engine::Ref<LevelManager>& manager);
// The scene's camera, else the main one.
engine::Camera* CameraOf(const engine::Ref<engine::Camera>& camera);
// `position` at the camera's own depth.
engine::Vec3 AtCameraDepth(const engine::Camera& camera, engine::Vec3 position);
// The camera on the whole tree (its own depth kept); the setting used.
LevelCamSetting FrameWholeLevel(const Level& level, const BaseLevelArranger& arranger, engine::Camera& camera);
// Without notifying; nothing without a slider.
void SetZoomSlider(ZoomSliderView* slider, const CamOrthoLimits& limits, float orthoSize);

// The first sublevel's tray persons as sublevel items.
SublevelItemList DrawerItems(const PersonDrawer* drawer);
// The camera moves to `position` while its size tweens to `orthoSize`; each size step is also handed to
// `onZoom` when set.
engine::tween::Sequence MoveCamera(engine::Component& owner, engine::Camera& camera, engine::Vec3 position, float orthoSize,
                                   float duration, std::function<void(float)> onZoom = {});
// Every item of the list animates to inactive over `duration`, joined to the sequence's last step.
void JoinInactive(engine::tween::Sequence& sequence, const SublevelItemList& items, float duration);
// The tray of the sublevel shows over `duration`, joined to the last step, with its persons turning active.
void JoinShowDrawer(engine::tween::Sequence& sequence, Level& level, PersonDrawer* drawer, float duration);

// A value 0 to 1 over `duration`: the dummy timer flies from where it was put (`from`, `fromScale`) to where the
// real timer stands at each step, and ends exactly there.
engine::tween::Tween FlyTimer(engine::Component& owner, engine::Ref<engine::Transform> dummy, engine::Vec3 from, engine::Vec3 fromScale,
                              engine::Ref<engine::Transform> real, float duration);

// The plain entrance: screen transitions away, a pause, the camera into the first sublevel while the rest
// dims, then the clues, the dock and the tray.
struct Plain {
    Level& level;
    Sublevel& first;
    engine::Camera& camera;
    BaseLevelArranger& arranger;
    HintView* hints = nullptr;
    GameplayDrawerDockView* dock = nullptr;
    // Where the camera ends, and the first tray is docked for; the dock is placed for `dockOrthoSize`.
    LevelCamSetting target;
    float dockOrthoSize = 0;
    std::function<void(float)> onZoom;
    float idleDuration = 0.7f;
    float transitionDuration = 0.5f;
    float showDuration = 0.4f;
    // Appended between the screen transitions' hide and the pause (the hard-level banner).
    std::function<void(engine::tween::Sequence&)> beforeIdle;
    // Joined to the show step after the tray (the power-up unlock).
    std::function<void(engine::tween::Sequence&)> afterShow;
};
engine::tween::Sequence AnimatePlain(engine::Component& owner, const Plain& plain);

// The popup of a power-up this level unlocks, joined to the sequence's last step `delay` after it starts;
// nothing when the level unlocks none.
void JoinPowerupUnlock(engine::tween::Sequence& sequence, GameplayUtil* util, const engine::Ref<LevelManager>& levelManager,
                       PowerupManager* powerups, float delay);

// Where the dummy timer starts its flight: on the intro card's timer, else where it stands.
struct TimerStart {
    engine::Vec3 position;
    engine::Vec3 scale;
};
// The dummy timer shows on the intro card's timer, then the card hides over `hideDuration`; where it started.
TimerStart AppendIntroHide(engine::Component& owner, engine::tween::Sequence& sequence, ChallengeIntroPopup* popup,
                           engine::Ref<CountdownTimer> dummy, float hideDuration);

}  // namespace EntranceSteps

}  // namespace kinloom
