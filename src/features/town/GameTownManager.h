#pragma once
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// The old generation's town values, held by the game core: when the first town opens and what building
// and finishing a town pay.
class GameTownManager {
public:
    // {"completeCountReq", "buildDefaultHardCurrencyReward", "townCompleteHardCurrencyRewards": [coins by town]};
    // a value of the wrong type keeps its default.
    void LoadSettings(const engine::Json& settings);

    int CompleteCountReq() const { return _completeCountReq; }
    // The remote premium reward for a premium model, else the base model's coins.
    SimpleGameItem GetBuildHardCurrencyReward(bool isExclusive) const;
    // The coins of the 0-based town index, held to the list; 0 for an empty list.
    int GetCompleteHardCurrencyReward(int index) const;
    static bool HasProgress();

    int _completeCountReq = 15;
    int _buildDefaultHardCurrencyReward = 0;
    std::vector<int> _townCompleteHardCurrencyRewards;
};

}  // namespace kinloom
