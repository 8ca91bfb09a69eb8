#pragma once
#include "engine/Ref.h"
#include "gameplay/BaseGameplayEntrancer.h"

namespace engine {
class Camera;
}

namespace kinloom {

class BaseLevelArranger;
class GameplayDrawerDockView;
class GameplayUtil;
class HintView;
class LevelManager;

// The classic story's entrance: the plain kind without a zoom slider; the camera takes the first sublevel's
// own framing and the tray stays where the level put it.
class StoryGameplayEntrancer : public BaseGameplayEntrancer {
public:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BaseLevelArranger> _levelArranger;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<HintView> _hintView;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;
    engine::Ref<GameplayUtil> _gameplayUtil;
    float _idleDuration = 0.7f;
    float _transitionDuration = 0.5f;
    float _showDuration = 0.4f;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
};

}  // namespace kinloom
