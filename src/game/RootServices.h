#pragma once
#include <functional>
#include <string>

namespace kinloom {

class AnalyticFrontEnd;
class GameItem;

// The old root's calls that the event owners take as their default services: rewarded advertisements, the
// store, the payout and the analytics front end. Each does nothing without a root (or its manager).
struct RootServices {
    static bool IsRewardedReady();
    // `onReward` once earned; `onClosed` when it ends without its reward or does not start.
    static void ShowRewarded(const std::string& placement, std::function<void()> onReward, std::function<void()> onClosed);
    static void ShowInfoPopup();
    // `onSuccess` only when the store reports the purchase.
    static void Buy(const std::string& productId, const std::string& location, std::function<void()> onSuccess);
    static void Pay(const GameItem& reward);
    static AnalyticFrontEnd* Analytics();
};

}  // namespace kinloom
