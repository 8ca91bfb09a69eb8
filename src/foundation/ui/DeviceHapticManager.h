#pragma once
#include "engine/audio/Haptics.h"
#include "foundation/ui/BaseHapticManager.h"

namespace kinloom {

// Hands every kind of feedback to the device's haptics (the engine's stand-in on the desktop).
class DeviceHapticManager : public BaseHapticManager {
public:
    // Switching on also switches the device's haptics on; switching off leaves them as they are (this
    // manager's own switch then stops the feedback).
    void SetHapticEnabled(bool value) override;

protected:
    void DoHapticSuccess() override;
    void DoHapticFailure() override;
    void DoHapticLight() override;
    void DoHapticMedium() override;
    void DoHapticHeavy() override;
    void DoHapticSelection() override;

private:
    void Feedback(engine::HapticKind kind);
};

}  // namespace kinloom
