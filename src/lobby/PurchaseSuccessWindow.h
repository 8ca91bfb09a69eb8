#pragma once
#include <functional>
#include <vector>

#include "features/challenges/GenericRewardWindow.h"

namespace kinloom {

// The window that follows a granted purchase (the registry's global PurchaseSuccess): what was granted, and
// a continue button after which the purchase flow goes on. It is the reward card of GenericRewardWindow with
// a view for each item of the shipped shop's largest reward.
class PurchaseSuccessWindow : public GenericRewardWindow {
public:
    static constexpr const char* Key = "PurchaseSuccess";
    static constexpr int kRewardViews = 4;
    // Room kept round the card on a landscape screen, in UI px.
    static constexpr float kMargin = 80;

    // A purchase made in the shop ends here: the window moves from the scene's canvas to one over the shop's.
    void LiftOverShop();
    // The show of one purchase. A show that replaces one not hidden yet keeps the earlier `onHide`: each runs
    // once, in order, when the window hides.
    engine::tween::Sequence AnimateShowOf(std::function<void()> onHide);
    size_t PendingHideCallbacks() const { return pendingHides.size(); }

    static void Register(engine::Registry& registry);
    static PurchaseSuccessWindow& BuildInto(engine::SceneObject& root);

private:
    std::vector<std::function<void()>> pendingHides;
};

}  // namespace kinloom
