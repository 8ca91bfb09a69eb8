#pragma once
#include <string_view>

#include "engine/Component.h"

namespace kinloom {

// The old generation's haptics: an on/off switch (the player's vibration setting) in front of six kinds of
// feedback. The base only logs; a subclass makes the device vibrate.
class BaseHapticManager : public engine::Component {
public:
    bool _isShowLog = false;

    virtual void Initialize() {}
    virtual void SetHapticEnabled(bool value);
    bool IsHapticEnabled() const { return isHapticEnabled_; }

    // What game code calls: nothing happens while the switch is off.
    void HapticSuccess();
    void HapticFailure();
    void HapticLight();
    void HapticMedium();
    void HapticHeavy();
    void HapticSelection();

protected:
    virtual void DoHapticSuccess();
    virtual void DoHapticFailure();
    virtual void DoHapticLight();
    virtual void DoHapticMedium();
    virtual void DoHapticHeavy();
    virtual void DoHapticSelection();

    void WriteLog(std::string_view message) const;

private:
    bool isHapticEnabled_ = false;
};

}  // namespace kinloom
