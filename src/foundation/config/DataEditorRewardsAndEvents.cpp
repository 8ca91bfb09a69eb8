/*
 * Runs first in the walk: registers the reward, placement and cost models that have no container,
 * then fills or empties the five event lists.
 */
#include "foundation/config/DataEditorWalk.h"

namespace kinloom::datawalk {
using namespace config;

// The generic lambda is compiled for both Fill and Empty, so a new entry needs a matching overload
// in each visitor.
void RewardsAndEvents(Pass pass) {
    Walk(pass, [](auto&& v) {
        v(Only<MilestoneReward>{}, "MilestoneReward");
        v(Only<RandomCurrencyGenerator>{}, "RandomCurrencyGenerator");
        v(Only<PopupEventPlacement>{}, "PopupEventPlacement");
        v(Only<MyShopSection>{}, "MyShopSection");
        v(Only<EventPlacement>{}, "EventPlacement");
        v(Only<TownPersonCostOverride>{}, "TownPersonCostOverride");
        v(Only<RewardMilestone>{}, "RewardMilestone");
        v(Only<WeightedCurrencyReward>{}, "WeightedCurrencyReward");
        v(Only<CostDataWithFallback>{}, "CostDataWithFallback");
        v(Only<SimpleGameItem>{}, "SimpleGameItem");

        v(DataEditor::EventData, "EventData");
        v(DataEditor::EventRewardData, "EventRewardData");
        v(DataEditor::EventVisualData, "EventVisualData");
        v(DataEditor::LiveGameEvents, "LiveGameEvent");
        v(DataEditor::EventConfigs, "EventConfig");
    });
}

}  // namespace kinloom::datawalk
