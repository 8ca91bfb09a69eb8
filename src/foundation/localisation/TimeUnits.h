#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// The short units of the countdowns ("3d", "20h", "5m", "3s") in the language shown, through the translation
// table; English without a localiser. Every duration text of the game builds its parts here.
struct TimeUnits {
    enum class Unit { Day, Hour, Minute, Second };

    static std::string Part(int64_t value, Unit unit);
    // "a b", the second part left out when `dropZeroSecond` and it is 0.
    static std::string Two(int64_t a, Unit first, int64_t b, Unit second, bool dropZeroSecond = false);
};

}  // namespace kinloom
