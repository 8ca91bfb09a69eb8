#pragma once

namespace kinloom {

// Vibration was switched. A new listener gets the last value at once.
struct VibrateFlagChangedSignal {
    static constexpr bool Buffered = true;
    explicit VibrateFlagChangedSignal(bool value) : Value(value) {}

    bool Value;
};

}  // namespace kinloom
