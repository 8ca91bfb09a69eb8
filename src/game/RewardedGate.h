#pragma once
#include <functional>
#include <string>
#include <utility>


namespace kinloom {

class GameManager;
class RVAdManager;

// The rule of every "watch an advertisement" button of both generations: a rewarded advertisement when one is
// ready, otherwise the notice that none is (the old generation's info popup, the newer one's ad info window).
struct RewardedGate {
    // `ads` when it has an advertisement ready; otherwise `notice` runs and the answer is nullptr.
    template <class Ads, class Notice>
    static Ads* Ready(Ads* ads, Notice&& notice) {
        if (ads && ads->IsReady()) return ads;
        std::forward<Notice>(notice)();
        return nullptr;
    }

    // Shows the advertisement at `placement` (`onReward` runs once it is earned), or the notice; false when it
    // was the notice.
    template <class Ads, class Notice>
    static bool Show(Ads* ads, const std::string& placement, std::function<void()> onReward, Notice&& notice) {
        Ads* ready = Ready(ads, std::forward<Notice>(notice));
        if (!ready) return false;
        ready->Show(placement, std::move(onReward));
        return true;
    }

    // The old generation's: the root's rewarded manager, its info popup as the notice.
    static RVAdManager* Ready(GameManager* root);
    static bool Show(GameManager* root, const std::string& placement, std::function<void()> onReward);
    static void ShowInfoPopup(GameManager* root);
    // The root's rewarded advertisement at `placement`: `onReward` once earned, `onClosed` when it ends without
    // its reward or does not start at all (another one is up, or there is no rewarded manager).
    static void ShowOrClosed(GameManager* root, const std::string& placement, std::function<void()> onReward,
                             std::function<void()> onClosed);
};

}  // namespace kinloom
