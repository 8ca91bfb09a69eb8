/*
 * Splits a level's coin reward by the stars won, in whole coins.
 */
#include "features/stories_skins_shop/StoryLevel.h"

#include <algorithm>

namespace kinloom {

int StoryLevel::StarHardCurrencyReward(const std::vector<SimpleGameItem>& rewards, int starCount) {
    auto coin = std::find_if(rewards.begin(), rewards.end(), [](const SimpleGameItem& i) { return i.Type == GameItemType::Coin; });
    if (coin == rewards.end()) return 0;
    const int c = coin->Count;
    switch (starCount) {
    case 1: return c / 3;
    // Dividing before doubling drops the remainder first: 100 coins pay 33 for one star and 66
    // here.
    case 2: return 2 * (c / 3);
    case 3: return c;
    default: return 0;
    }
}

}  // namespace kinloom
