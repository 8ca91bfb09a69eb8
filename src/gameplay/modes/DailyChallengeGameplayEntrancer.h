#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "gameplay/BaseGameplayEntrancer.h"

namespace engine {
class Camera;
}

namespace kinloom {

class BaseLevelArranger;
class GameplayDrawerDockView;
class HintView;
class Level;
class LevelManager;
class ZoomSliderView;

// The daily challenge's entrance: the plain kind, except that the camera keeps the whole tree's zoom (within
// the loop's limits) while it moves onto the first sublevel, so the player can pan over the rest.
class DailyChallengeGameplayEntrancer : public BaseGameplayEntrancer {
public:
    // The loop; its zoom limits are read through ICamOrthoLimits.
    engine::Ref<engine::Component> _gameplayManager;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BaseLevelArranger> _levelArranger;
    engine::Ref<ZoomSliderView> _zoomSliderView;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<HintView> _hintView;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;
    float _idleDuration = 0.7f;
    float _transitionDuration = 0.5f;
    float _showDuration = 0.4f;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
    void SetZoomSlider(float orthoSize);

protected:
    // The level kind the loop plays; any other is logged and gets no entrance.
    virtual bool IsLevelKind(const Level& level) const;
    virtual const char* KindName() const { return "daily challenge"; }
    // The story graph also docks the tray for the whole tree before the entrance.
    virtual bool DocksInInitialView() const { return false; }
};

}  // namespace kinloom
