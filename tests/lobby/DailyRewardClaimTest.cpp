#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRebootFixture.h"
#include "analytics/AnalyticService.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "features/challenges/DailyRewardWindow.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/util/DateTimeExtension.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

using namespace kinloom;

namespace {

// The lobby's daily reward window shown for a day with 50 coins, its buttons pressed as the player would.
class DailyRewardClaimTest : public lobbytest::LobbyRebootTest {
protected:
    void Open(int dayIndex, const engine::Json& ads) {
        Reboot(3, true, [&] { sdk::SdkSettings::Current().SetSection("ads", ads); });
        Lobby()->Resolve<AnalyticService>().AddClient(&analytics);
        engine::Task<engine::Ref<DailyRewardWindow>> made = Root().DailyReward()->GetAsync();
        ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
        window = made.Result();
        ASSERT_TRUE(window);
        (void)window->AnimateShow(dayIndex, {SimpleGameItem::Coins(50)}, [this] { ++hidden; });
        Step(70);
    }
    int Coins() { return Global().Resolve<CurrencyService>().HardCurrency(); }
    engine::Json SavedPrefs() { return engine::Json::parse(testsupport::ReadFile(dir.Path() / "prefs.json")); }

    RecordingClient analytics;
    engine::Ref<DailyRewardWindow> window;
    int hidden = 0;
};

TEST_F(DailyRewardClaimTest, TheButtonsClaimOnceOrDoubledAfterAnAdvertisement) {
    struct Case {
        const char* name;
        int dayIndex;
        bool doubled;
        engine::Json ads;
        int granted;
        const char* event;  // "" when nothing is claimed
        bool adInfo;
    };
    const std::vector<Case> cases{
        {"plain", 3, false, {{"fill", "none"}}, 50, "CollectDailyReward", false},
        {"plain on the seventh day", 6, false, {{"fill", "none"}}, 50, "CollectDailyReward", false},
        {"doubled", 3, true, {{"fill", "always"}, {"duration_s", 0}}, 100, "DoubleDailyReward", false},
        {"no advertisement ready", 3, true, {{"fill", "none"}}, 0, "", true},
        {"advertisement closed early", 3, true, {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early"}}}}}, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.events.clear();
        hidden = 0;
        Open(c.dayIndex, c.ads);
        if (c.ads["fill"] == "always") {
            ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
        }
        const int coins = Coins();
        const int claims = engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0);
        (c.doubled ? window->collectDoubleButton : window->collectButton)->Press();
        if (c.doubled && c.ads["fill"] == "always") {
            ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
            Step(2);
        }
        BaseDailyRewardItemNew& day = *window->dayItems[c.dayIndex];
        if (!*c.event) {
            Step(60);
            EXPECT_EQ(Coins(), coins);
            EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0), claims);
            EXPECT_TRUE(Root().DailyReward()->IsOpen()) << "still there to claim";
            EXPECT_TRUE(window->collectButton->IsInteractable());
            EXPECT_EQ(Root().AdInfoWindow()->IsOpen(), c.adInfo);
            EXPECT_TRUE(analytics.events.empty());
            continue;
        }
        EXPECT_EQ(Coins() - coins, c.granted) << "granted at once";
        EXPECT_TRUE(Root().DailyReward()->IsOpen()) << "while the window animates";
        EXPECT_FALSE(window->collectButton->IsInteractable());
        EXPECT_FALSE(window->collectDoubleButton->IsInteractable());
        const engine::Json prefs = SavedPrefs();
        EXPECT_EQ(prefs.value("PrefKey_DailyReward_ClaimCount", -1), claims + 1);
        EXPECT_EQ(prefs.value("PrefKey_DailyReward_LastClaimTimestamp", 0), DateTimeExtension::ToEpoch(Clock::Now()));
        ASSERT_NE(analytics.Last(c.event), nullptr);
        EXPECT_EQ(analytics.Last(c.event)->params["isFinalDay"], c.dayIndex == 6);
        EXPECT_EQ(analytics.Last(c.event)->params["itemReward"].dump().find(std::to_string(c.granted)) != std::string::npos, true);
        // The double pulse comes before the claim's own.
        int pulse = -1, claim = -1;
        for (int frame = 0; frame < 60 && claim < 0; ++frame, Step()) {
            if (pulse < 0 && day.rewardParent->GetTransform().GetLocalScale().x > 1.01f) pulse = frame;
            if (day.GetSceneObject().GetTransform().GetLocalScale().x > 1.01f) claim = frame;
        }
        EXPECT_GE(claim, 0);
        if (c.doubled) {
            EXPECT_TRUE(pulse >= 0 && pulse < claim) << pulse << " " << claim;
        } else {
            EXPECT_EQ(pulse, -1);
        }
        EXPECT_EQ(hidden, 0);
        ASSERT_TRUE(StepUntil([&] { return hidden == 1; }, 120)) << "the 0.3 s pause, then the hide";
        EXPECT_FALSE(Root().DailyReward()->IsOpen());
    }
}

}  // namespace
