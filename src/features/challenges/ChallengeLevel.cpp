/*
 * Rates a challenge by the seconds used and turns the stars into a share of its coins.
 */
#include "features/challenges/ChallengeLevel.h"

#include "game/GameItemType.h"

namespace kinloom {

int ChallengeLevel::GetStarCount(int duration) const {
    if (duration <= _star3MaxDuration) return 3;
    if (duration <= _star2MaxDuration) return 2;
    if (duration < _star1MaxDuration) return 1;
    return 0;
}

int ChallengeLevel::GetStarHardCurrencyReward(int starCount) const {
    int coins = 0;
    for (const auto& item : Rewards())
        if (item.Type == GameItemType::Coin) {
            coins = item.Count;
            break;
        }
    switch (starCount) {
        case 1: return coins / 3;
        // Dividing first keeps the shares whole: 100 coins pay 33, 66 or 100, so the remainder
        // comes only with three stars.
        case 2: return 2 * (coins / 3);
        case 3: return coins;
        default: return 0;
    }
}

}  // namespace kinloom
