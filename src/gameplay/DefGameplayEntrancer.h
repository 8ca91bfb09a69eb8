#pragma once
#include "engine/Ref.h"
#include "gameplay/BaseGameplayEntrancer.h"

namespace engine {
class Camera;
}

namespace kinloom {

class BaseLevelArranger;
class GameplayDrawerDockView;
class GameplayManager;
class GameplayUtil;
class HintView;
class LevelManager;
class PowerupManager;
class ZoomSliderView;

// The entrance of a main level: the whole tree first, then the camera closes in on the first sublevel while
// the other sublevels dim, and the clues, dock and tray fade in.
class DefGameplayEntrancer : public BaseGameplayEntrancer {
public:
    engine::Ref<GameplayManager> _gameplayManager;
    engine::Ref<PowerupManager> _powerupManager;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BaseLevelArranger> _levelArranger;
    engine::Ref<ZoomSliderView> _zoomSliderView;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<HintView> _hintView;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;
    engine::Ref<GameplayUtil> _gameplayUtil;
    float _idleDuration = 0.7f;
    float _transitionDuration = 0.5f;
    float _showDuration = 0.4f;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
    // Slider value 1 - (clamp(size) - min) / (max - min), without notifying.
    void SetZoomSlider(float orthoSize);

private:
    float OrthoMin() const;
    float OrthoMax() const;
};

}  // namespace kinloom
