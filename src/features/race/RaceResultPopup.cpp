#include "features/race/RaceResultPopup.h"

#include <fmt/format.h>

#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/util/IntExtension.h"
#include "game/GameItemExtension.h"

namespace kinloom {

RaceResultPopup& RaceResultPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<RaceResultPopup>(parent, {"RaceResultPopup", "🏆", "race_result.title", "Race over", "race_result.content", "See where you finished.", "race_result.button", "OK"});
    popup._rewardAnimUtil = &popup.GetSceneObject().AddComponent<RewardAnimUtil>();
    return popup;
}

engine::tween::Sequence RaceResultPopup::AnimateShow(std::optional<GameItem> reward, int rank, int coins, int hammers, std::function<void()> onHide) {
    Reward = std::move(reward);
    Rank = rank;
    const std::string line = Reward ? GameItemExtension::CurrencyLine(*Reward) : std::string();
    SetContentText(fmt::format("You finished {}.\n{}\nYou have {} coins and {} hammers.", IntExtension::GetRankString(rank),
                               line.empty() ? std::string("No reward this time.") : "You won " + line + "!", coins, hammers));
    return AnimateShow(std::move(onHide));
}

}  // namespace kinloom
