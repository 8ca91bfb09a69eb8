/*
 * Builds the quick-break popup with its default texts, then switches its content line between the
 * plain ad notice and a reward line.
 */
#include "platform/QuickBreakWindow.h"

#include <string>

#include "foundation/localisation/L10NData.h"

namespace kinloom {

QuickBreakWindow& QuickBreakWindow::Build(engine::SceneObject& parent) {
    return MakeActionPopup<QuickBreakWindow>(parent, {"QuickBreakWindow", "☕", "quick_break.title", "Quick break", "quick_break.content", "A short ad is coming up.", "quick_break.button", "OK"});
}

void QuickBreakWindow::SetRewardAmount(int coinCount) {
    _rewardAmount = coinCount;
    // Zero or less puts the notice back, replacing a reward line from an earlier call; 20 gives
    // the translated word followed by ": 20".
    if (coinCount <= 0) {
        SetContentText(L10NData("quick_break.content", "A short ad is coming up.").GetRunningTranslateValue());
        return;
    }
    SetContentText(L10NData("Reward", "Reward").GetRunningTranslateValue() + ": " + std::to_string(coinCount));
}

}  // namespace kinloom
