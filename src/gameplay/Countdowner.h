#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"

namespace kinloom {

// The level clock of the timed modes. A freeze time runs down first and holds the level time while it lasts;
// neither stops at zero: whoever listens ends the level.
class Countdowner : public engine::Component {
public:
    engine::Callback<float> TimeLeftChangedCallback;
    engine::Callback<float> FreezeTimeLeftChanged;

    float TimeLeft() const { return _timeLeft; }
    float FreezeTimeLeft() const { return _freezeTimeLeft; }
    bool IsPaused() const { return _isPaused; }
    float SetTimeLeft(float value);
    float AddTimeLeft(float value);
    float SetFreezeTimeLeft(float value);
    float AddFreezeTimeLeft(float value);
    void SetIsPaused(bool paused) { _isPaused = paused; }
    // Rounded up to whole seconds: 2.1 is 3, -0.5 is 0.
    static int GetIntTimeLeft(float time);

    // One frame of `dt` seconds; Update runs it with the frame time.
    void Tick(float dt);

protected:
    void Update() override;

private:
    float _timeLeft = 0;
    float _freezeTimeLeft = 0;
    bool _isPaused = false;
};

}  // namespace kinloom
