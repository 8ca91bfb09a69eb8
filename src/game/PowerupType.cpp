/*
 * Gives a power-up type its readable name, falling back to digits: 20 yields "Eraser", an unlisted
 * 15 yields "15".
 */
#include "game/PowerupType.h"

namespace kinloom {

std::string ToString(PowerupType type) {
    switch (type) {
        case PowerupType::None: return "None";
        case PowerupType::Solve: return "Solve";
        case PowerupType::Eraser: return "Eraser";
        case PowerupType::Freeze: return "Freeze";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace kinloom
