#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "gameplay/PlainGameplayEntrancer.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class ChallengeIntroPopup;
class CountdownTimer;
class CurrencyView;
class GameplayTimerBox;
class GameplayUtil;
class HardLevelIntroView;
class Level;
class LevelView;
class PowerupManager;
class ProgressLevelData;
class ProgressTextBar;
class ZoomSliderView;

// The entrance of the lives-and-time loop. In the blended progression modes (challenge and hard blends) it is
// the intro kind: after the intro card's start button the card's timer flies into the timer box while the
// camera closes in and the header grows in. In every other mode it is the plain kind, with the hard-level
// banner first on a hard node.
class LifeTimeGameplayEntrancer : public PlainGameplayEntrancer {
public:
    // The loop; its zoom limits are read through ICamOrthoLimits.
    engine::Ref<engine::Component> _gameplayManager;
    engine::Ref<PowerupManager> _powerupManager;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<LevelView> _levelView;
    engine::Ref<ProgressTextBar> _progressView;
    engine::Ref<GameplayTimerBox> _timerBox;
    engine::Ref<ZoomSliderView> _zoomSliderView;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<CountdownTimer> _dummyTimer;
    engine::Ref<CountdownTimer> _realTimer;
    engine::Ref<HardLevelIntroView> _hardIntroView;
    engine::Ref<ChallengeIntroPopup> _introPopup;
    engine::Ref<GameplayUtil> _gameplayUtil;
    float _introHideDuration = 0.4f;
    // The current progress level data; set by the loop, may be unset or answer null.
    std::function<ProgressLevelData*()> GetProgressLevelDataFunc;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
    void SetZoomSlider(float orthoSize);
    // The intro kind's level time: the progress entry's duration, or in time-generation mode the one its
    // statistics give for the level.
    virtual int LevelTime(const Level& level) const;

private:
    bool IsBlend() const;
    void ConfigureBlendInitialView();
    void ConfigureTimeBlendInitialView();
    engine::tween::Sequence AnimateEntranceBlend();
    engine::tween::Sequence AnimateEntranceTimeBlend();
    void JoinPowerupUnlock(engine::tween::Sequence& sequence);
};

}  // namespace kinloom
