/*
 * Counts tries per placement name and turns the game mode a player returns from into a placement
 * name.
 */
#include "app/HomePopupData.h"

namespace kinloom {

void HomePopupData::CountPlacement(const std::string& placement) { ++TimesPlacementTried[placement]; }

int HomePopupData::GetPlacementCount(const std::string& placement) const {
    auto it = TimesPlacementTried.find(placement);
    // Uses find because operator[] would insert a zero entry and cannot be called in a const
    // method.
    return it == TimesPlacementTried.end() ? 0 : it->second;
}

std::string HomePopupData::GetFromGamePlayPlacement(GameplayMode mode) {
    switch (mode) {
        case GameplayMode::Default: return "ReturnHome";
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: return "ReturnStory";
        case GameplayMode::DailyChallenge: return "ReturnDaily";
        default: return {};
    }
}

}  // namespace kinloom
