/*
 * Applies the rewarded-advertisement rule to the old generation's root, where the root or its
 * managers may be null. ShowOrClosed shows no notice and reports through its callbacks instead.
 */
#include "game/RewardedGate.h"

#include <memory>

#include "foundation/ui/InfoPopup.h"
#include "game/GameManager.h"
#include "platform/RVAdManager.h"

namespace kinloom {

void RewardedGate::ShowInfoPopup(GameManager* root) {
    if (InfoPopup* info = root ? root->InfoPopup() : nullptr) info->AnimateShow();
}

RVAdManager* RewardedGate::Ready(GameManager* root) {
    return Ready(root ? root->RVAdManager() : nullptr, [root] { ShowInfoPopup(root); });
}

bool RewardedGate::Show(GameManager* root, const std::string& placement, std::function<void()> onReward) {
    return Show(root ? root->RVAdManager() : nullptr, placement, std::move(onReward), [root] { ShowInfoPopup(root); });
}

void RewardedGate::ShowOrClosed(GameManager* root, const std::string& placement, std::function<void()> onReward,
                                std::function<void()> onClosed) {
    RVAdManager* ads = root ? root->RVAdManager() : nullptr;
    if (!ads) {
        if (onClosed) onClosed();
        return;
    }
    // Shared by both callbacks, since they may run after this function has returned.
    auto rewarded = std::make_shared<bool>(false);
    // Copied before onClosed is moved into the closing callback; the copy serves the case where
    // the advertisement does not start.
    std::function<void()> notShown = onClosed;
    const bool shown = ads->Show(
        placement,
        [rewarded, onReward = std::move(onReward)] {
            *rewarded = true;
            if (onReward) onReward();
        },
        [rewarded, onClosed = std::move(onClosed)] {
            // A close after the reward stays silent, so one showing does not report both outcomes.
            if (!*rewarded && onClosed) onClosed();
        });
    if (!shown && notShown) notShown();
}

}  // namespace kinloom
