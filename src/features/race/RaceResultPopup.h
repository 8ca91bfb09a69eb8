#pragma once
#include <functional>
#include <optional>

#include "foundation/ui/MenuPopup.h"
#include "game/GameItem.h"

namespace kinloom {

class RewardAnimUtil;

// The finished race's rank and reward on the old main menu, with the balances the reward brought.
class RaceResultPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceResultPopup& Build(engine::SceneObject& parent);
    RaceResultPopup() { _actionCloses = true; }

    engine::Ref<RewardAnimUtil> _rewardAnimUtil;
    std::optional<GameItem> Reward;
    int Rank = 0;

    engine::tween::Sequence AnimateShow(std::optional<GameItem> reward, int rank, int coins, int hammers, std::function<void()> onHide);
    using MenuPopup::AnimateShow;
};

}  // namespace kinloom
