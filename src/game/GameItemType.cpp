/*
 * Turns an item type into text for logs and messages, falling back to the number for values
 * outside the enum.
 */
#include "game/GameItemType.h"

namespace kinloom {

std::string ToString(GameItemType type) {
    // There is no default case, so a compiler that checks enum switches can warn when a new member
    // has no name here. A value such as 42, cast from data, falls through to "42".
    switch (type) {
        case GameItemType::None: return "None";
        case GameItemType::Coin: return "Coin";
        case GameItemType::Hammer: return "Hammer";
        case GameItemType::Hint: return "Hint";
        case GameItemType::Eraser: return "Eraser";
        case GameItemType::Freeze: return "Freeze";
        case GameItemType::AllStories: return "AllStories";
        case GameItemType::Story: return "Story";
        case GameItemType::Skin: return "Skin";
        case GameItemType::NoAds: return "NoAds";
        case GameItemType::AllSkins: return "AllSkins";
        case GameItemType::DailyPass: return "DailyPass";
        case GameItemType::Event: return "Event";
        case GameItemType::TemporaryNoAds: return "TemporaryNoAds";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace kinloom
