#pragma once
#include <cstdint>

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
    // Why the clock stands; it runs only while no reason is left. `Other` is the plain switch of SetIsPaused
    // (the power-up bar's freeze shot).
    enum class PauseReason : uint16_t {
        Other = 1 << 0,
        FirstDrop = 1 << 1,
        SublevelChange = 1 << 2,
        PowerupFill = 1 << 3,
        LevelEnded = 1 << 4,
        QuitPopup = 1 << 5,
        RewardedAd = 1 << 6,
        QuickBreak = 1 << 7,
        Shop = 1 << 8,
    };
    bool IsPaused() const { return _pauseReasons != 0; }
    bool IsPausedFor(PauseReason reason) const { return (_pauseReasons & static_cast<uint16_t>(reason)) != 0; }
    void SetPaused(PauseReason reason, bool paused);
    float SetTimeLeft(float value);
    float AddTimeLeft(float value);
    float SetFreezeTimeLeft(float value);
    float AddFreezeTimeLeft(float value);
    void SetIsPaused(bool paused) { SetPaused(PauseReason::Other, paused); }
    // Rounded up to whole seconds: 2.1 is 3, -0.5 is 0.
    static int GetIntTimeLeft(float time);

    // One frame of `dt` seconds; Update runs it with the frame time.
    void Tick(float dt);

protected:
    void Update() override;

private:
    float _timeLeft = 0;
    float _freezeTimeLeft = 0;
    uint16_t _pauseReasons = 0;
};

}  // namespace kinloom
