#pragma once
#include "features/challenges/GenericRewardWindow.h"

namespace kinloom {

// The window that follows a granted purchase (the registry's global PurchaseSuccess): what was granted, and
// a continue button after which the purchase flow goes on. It is the reward card of GenericRewardWindow with
// a view for each item of the shipped shop's largest reward.
class PurchaseSuccessWindow : public GenericRewardWindow {
public:
    static constexpr const char* Key = "PurchaseSuccess";
    static constexpr int kRewardViews = 4;

    // A purchase made in the shop ends here: the window moves from the scene's canvas to one over the shop's.
    void LiftOverShop();

    static void Register(engine::Registry& registry);
    static PurchaseSuccessWindow& BuildInto(engine::SceneObject& root);
};

}  // namespace kinloom
