#include "features/race/RaceResultPopup.h"

#include "foundation/ui/rewards/RewardAnimUtil.h"

namespace kinloom {

RaceResultPopup& RaceResultPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<RaceResultPopup>(parent, {"RaceResultPopup", "🏆", "race_result.title", "Race over", "race_result.content", "See where you finished.", "race_result.button", "OK"});
    popup._rewardAnimUtil = &popup.GetSceneObject().AddComponent<RewardAnimUtil>();
    return popup;
}

}  // namespace kinloom
