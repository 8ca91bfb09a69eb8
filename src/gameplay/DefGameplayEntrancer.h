#pragma once
#include "engine/Ref.h"
#include "gameplay/PlainGameplayEntrancer.h"

namespace kinloom {

class GameplayManager;
class GameplayUtil;
class PowerupManager;
class ZoomSliderView;

// The entrance of a main level: the whole tree first, then the camera closes in on the first sublevel while
// the other sublevels dim, and the clues, dock and tray fade in.
class DefGameplayEntrancer : public PlainGameplayEntrancer {
public:
    engine::Ref<GameplayManager> _gameplayManager;
    engine::Ref<PowerupManager> _powerupManager;
    engine::Ref<ZoomSliderView> _zoomSliderView;
    engine::Ref<GameplayUtil> _gameplayUtil;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
    // Slider value 1 - (clamp(size) - min) / (max - min), without notifying.
    void SetZoomSlider(float orthoSize);

private:
    // The loop's zoom limits, 8 and 16 while it is gone.
    CamOrthoLimits Limits() const;
};

}  // namespace kinloom
