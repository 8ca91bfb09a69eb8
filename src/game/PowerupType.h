#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// The in-level power-ups. Solve is the item Hint, the payment SolveCurrency, the analytics name "tip" and the
// booster settings HintSettings: one power-up under many names.
enum class PowerupType : int32_t { None = 0, Solve = 10, Eraser = 20, Freeze = 30 };

// The member's name, or the number for a value without one.
std::string ToString(PowerupType type);

}  // namespace kinloom
