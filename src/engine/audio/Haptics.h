#pragma once
#include <vector>

namespace engine {

class Engine;

enum class HapticKind { Light, Medium, Heavy, Selection, Success, Failure };

// A desktop stand-in for the phone's haptics: each pulse is logged and recorded (tests read the record).
// While switched off, pulses do nothing.
class Haptics {
public:
    explicit Haptics(Engine&) {}
    Haptics() = default;
    // The current engine's.
    static Haptics& Current();

    void Light() { Pulse(HapticKind::Light); }
    void Medium() { Pulse(HapticKind::Medium); }
    void Heavy() { Pulse(HapticKind::Heavy); }
    void Selection() { Pulse(HapticKind::Selection); }
    void Success() { Pulse(HapticKind::Success); }
    void Failure() { Pulse(HapticKind::Failure); }
    void Pulse(HapticKind kind);

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // The pulses given while enabled, in order.
    const std::vector<HapticKind>& Pulses() const { return pulses_; }
    void ClearPulses() { pulses_.clear(); }

private:
    std::vector<HapticKind> pulses_;
    bool enabled_ = true;
};

const char* HapticKindName(HapticKind kind);

}  // namespace engine
