#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/RewardedGate.h"

using kinloom::RewardedGate;

namespace {

struct FakeAds {
    bool ready = false;
    std::string shownAt;
    std::function<void()> reward;
    bool IsReady() const { return ready; }
    void Show(const std::string& placement, std::function<void()> onReward) {
        shownAt = placement;
        reward = std::move(onReward);
    }
};

// Every rewarded button of both generations takes this rule: the advertisement when one is ready (its reward
// only once it is earned), else the notice and nothing shown.
TEST(RewardedGate, ShowsTheReadyAdvertisementOrElseTheNotice) {
    struct Case {
        const char* name;
        bool haveAds;
        bool ready;
        bool shown;
    };
    const Case cases[] = {
        {"no advertisement manager", false, false, false},
        {"none loaded", true, false, false},
        {"one ready", true, true, true},
    };
    for (const Case& c : cases) {
        FakeAds ads{c.ready, {}, {}};
        int notices = 0, rewards = 0;
        const bool shown = RewardedGate::Show(c.haveAds ? &ads : nullptr, "double", [&] { ++rewards; }, [&] { ++notices; });
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(notices, c.shown ? 0 : 1) << c.name;
        EXPECT_EQ(ads.shownAt, c.shown ? "double" : "") << c.name;
        EXPECT_EQ(rewards, 0) << c.name << ": rewarded before the advertisement paid out";
        if (ads.reward) ads.reward();
        EXPECT_EQ(rewards, c.shown ? 1 : 0) << c.name;
        EXPECT_EQ(RewardedGate::Ready(c.haveAds ? &ads : nullptr, [&] { ++notices; }) != nullptr, c.shown) << c.name;
    }
}

// The old generation's form without a game manager: nothing to show and no popup to open, and no crash.
TEST(RewardedGate, WithoutAGameManagerNothingIsShown) {
    EXPECT_EQ(RewardedGate::Ready(static_cast<kinloom::GameManager*>(nullptr)), nullptr);
    bool rewarded = false;
    EXPECT_FALSE(RewardedGate::Show(static_cast<kinloom::GameManager*>(nullptr), "revive", [&] { rewarded = true; }));
    EXPECT_FALSE(rewarded);
}

}  // namespace
