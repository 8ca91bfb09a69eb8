#include "platform/QuickBreakWindow.h"

#include <string>

namespace kinloom {

QuickBreakWindow& QuickBreakWindow::Build(engine::SceneObject& parent) {
    return MakeActionPopup<QuickBreakWindow>(parent, {"QuickBreakWindow", "☕", "quick_break.title", "Quick break", "quick_break.content", "A short ad is coming up.", "quick_break.button", "OK"});
}

void QuickBreakWindow::SetRewardAmount(int coinCount) {
    _rewardAmount = coinCount;
    SetContentText(coinCount > 0 ? "Reward: " + std::to_string(coinCount) : "A short ad is coming up.");
}

}  // namespace kinloom
