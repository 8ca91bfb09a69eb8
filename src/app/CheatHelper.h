#pragma once
#include <functional>
#include <optional>

#include "game/GameItemType.h"

namespace kinloom {

// Hooks through which the debug options change the newer generation's state. Nothing sets them by default;
// an unset hook makes the debug option do nothing.
class CheatHelper {
public:
    struct Hooks {
        std::function<void(GameItemType, int)> SetCurrency;
        std::function<void(int)> SetLevel;
        std::function<void(std::optional<bool>)> SetBannerState;
    };
    // This run's hooks, made on first use (for those who set them).
    static Hooks& Current();
    // Null while nothing has set a hook in this run.
    static const Hooks* Find();
};

}  // namespace kinloom
