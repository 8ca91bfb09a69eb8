#pragma once

namespace kinloom {

// The six kinds of touch feedback, played only while vibration is on.
class HapticService {
public:
    bool IsHapticEnabled = false;

    // Also switches the haptics device itself.
    void SetHapticEnabled(bool value);

    void HapticSuccess();
    void HapticFailure();
    void HapticLight();
    void HapticMedium();
    void HapticHeavy();
    void HapticSelection();
};

}  // namespace kinloom
