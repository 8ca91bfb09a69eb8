#pragma once
#include "game/GameItemType.h"
#include "game/PowerupType.h"

namespace kinloom::config {
enum class CurrencyType;
}

namespace kinloom {

// The conversions between item types, power-ups and the configuration's currency types, written once.
class GameItemTypeExtensions {
public:
    // Solve -> Hint, Eraser -> Eraser, Freeze -> Freeze; anything else logs an error and gives None.
    static GameItemType ToGameItemType(PowerupType powerUp);
    // Hint, Eraser, Freeze -> Solve, Eraser, Freeze; anything else logs an error and gives None.
    static PowerupType ToPowerupType(GameItemType type);
    // The configuration's Coin, Hammer, Hint, Eraser, Freeze, Skin, Event; None for any other.
    static GameItemType ToGameItemType(config::CurrencyType type);
};

}  // namespace kinloom
