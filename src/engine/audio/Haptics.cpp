/*
 * Records and logs haptic pulses in place of real vibration; the named shortcuts all end in
 * Pulse().
 */
#include "engine/audio/Haptics.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light: return "Light";
        case HapticKind::Medium: return "Medium";
        case HapticKind::Heavy: return "Heavy";
        case HapticKind::Selection: return "Selection";
        case HapticKind::Success: return "Success";
        case HapticKind::Failure: return "Failure";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

Haptics& Haptics::Current() { return Engine::Current().Module<Haptics>(); }

void Haptics::Pulse(HapticKind kind) {
    // A pulse given while disabled is neither logged nor recorded; pulses recorded earlier stay.
    if (!enabled_) return;
    pulses_.push_back(kind);
    Log::Info("Haptics", HapticKindName(kind));
}

void Haptics::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Log::Info("Haptics", std::string("Enabled ") + (enabled ? "True" : "False"));
}

}  // namespace engine
