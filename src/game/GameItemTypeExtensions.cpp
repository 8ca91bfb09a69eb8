/*
 * Maps item types to and from power-ups, and configuration currencies to item types, through
 * switches without state. The two power-up conversions log an error for a value without a partner,
 * while the currency conversion gives None silently.
 */
#include "game/GameItemTypeExtensions.h"

#include "engine/Log.h"
#include "foundation/config/EconomySchema.h"

namespace kinloom {

GameItemType GameItemTypeExtensions::ToGameItemType(PowerupType powerUp) {
    switch (powerUp) {
        case PowerupType::Solve: return GameItemType::Hint;
        case PowerupType::Eraser: return GameItemType::Eraser;
        case PowerupType::Freeze: return GameItemType::Freeze;
        default: break;
    }
    engine::Log::Error("GameItem", "Powerup Game Item not defined " + ToString(powerUp));
    return GameItemType::None;
}

PowerupType GameItemTypeExtensions::ToPowerupType(GameItemType type) {
    switch (type) {
        case GameItemType::Hint:
        case GameItemType::Eraser:
        // The power-up's number is computed from the item's: Hint 3 gives 10, Eraser 4 gives 20,
        // Freeze 5 gives 30. Renumbering either enum breaks this without a compile error, so
        // change both together.
        case GameItemType::Freeze: return static_cast<PowerupType>(static_cast<int32_t>(type) * 10 - 20);
        default: break;
    }
    engine::Log::Error("GameItem", "PowerupType not defined " + ToString(type));
    return PowerupType::None;
}

GameItemType GameItemTypeExtensions::ToGameItemType(config::CurrencyType type) {
    using config::CurrencyType;
    switch (type) {
        case CurrencyType::Coin: return GameItemType::Coin;
        case CurrencyType::Hammer: return GameItemType::Hammer;
        case CurrencyType::Hint: return GameItemType::Hint;
        case CurrencyType::Eraser: return GameItemType::Eraser;
        case CurrencyType::Freeze: return GameItemType::Freeze;
        case CurrencyType::Skin: return GameItemType::Skin;
        case CurrencyType::Event: return GameItemType::Event;
        default: return GameItemType::None;
    }
}

}  // namespace kinloom
