#pragma once

namespace kinloom {

// Sound was switched. A new listener gets the last value at once.
struct SoundFlagChangedSignal {
    static constexpr bool Buffered = true;
    explicit SoundFlagChangedSignal(bool value) : Value(value) {}

    bool Value;
};

}  // namespace kinloom
