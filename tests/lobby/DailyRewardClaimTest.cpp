/*
 * Drives the daily reward window through real button presses and direct handler calls, and checks
 * that a claim pays, is saved, is reported and then animates before the window hides. Open is the
 * common start: it reboots the lobby, shows the window and lets frames run so that a press can
 * follow. The tests take coin and claim counts after Open and judge the differences, so totals
 * carried in from the boot don't matter. Most steps depend on frame order: the grant and the save
 * are checked right after the press, the animation over the frames that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LobbyRebootFixture.h"
#include "analytics/AnalyticService.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/DailyRewardService.h"
#include "engine/Prefs.h"
#include "lobby/DailyRewardRestartCases.h"
#include "engine/ui/Button.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "features/challenges/DailyRewardWindow.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/util/DateTimeExtension.h"
#include "lobby/DailyRewardHandler.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

using namespace kinloom;

namespace {

// The lobby's daily reward window shown for a day with 50 coins, 8 hours after a first start on a clock of the
// test's, its buttons pressed as the player would.
class DailyRewardClaimTest : public lobbytest::LobbyRebootTest {
protected:
    DailyRewardClaimTest() { engine::Clock::SetGame(&clock); }
    // The destructor body runs before the members are destroyed, so the global clock pointer is
    // dropped while clock still exists and can't dangle into the next test.
    ~DailyRewardClaimTest() override { engine::Clock::SetGame(nullptr); }

    // Shows the window directly, without asking whether a claim is due, so a test can open it
    // inside the waiting period too. With fresh false the clock isn't advanced, and the time a
    // test has set stands. It must return void, because the ASSERT macros inside it return without
    // a value.
    void Open(int dayIndex, const engine::Json& ads, bool fresh = true) {
        Reboot(3, fresh, [&] {
            engine::Clock::SetGame(&clock);  // the clock belongs to its run
            sdk::SdkSettings::Current().SetSection("ads", ads);
        });
        if (fresh) clock.Advance(engine::TimeSpan::FromHours(8));
        Lobby()->Resolve<AnalyticService>().AddClient(&analytics);
        engine::Task<engine::Ref<DailyRewardWindow>> made = Root().DailyReward()->GetAsync();
        ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
        window = made.Result();
        ASSERT_TRUE(window);
        (void)window->AnimateShow(dayIndex, {SimpleGameItem::Coins(50)}, [this] { ++hidden; });
        Step(70);
    }
    int Coins() { return Global().Resolve<CurrencyService>().HardCurrency(); }
    // Parses the file on disk, so a check through it shows that the claim was written out and
    // isn't just held in engine::Prefs.
    engine::Json SavedPrefs() { return engine::Json::parse(testsupport::ReadFile(dir.Path() / "prefs.json")); }

    int Claims() { return engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0); }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(1798365600)};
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
        // Coins gained by the press: 50 for a plain claim, 50 x 2 = 100 for a doubled one, 0 when
        // nothing is claimed.
        int granted;
        const char* event;  // "" when nothing is claimed
        // Expected when there is no advertisement to show, but not when one was shown and closed
        // early.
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
        // The double press needs a loaded advertisement, otherwise this case would turn into the
        // one with none ready. The key is read from a const object, so each case has to name
        // "fill".
        if (c.ads["fill"] == "always") {
            ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
        }
        const int coins = Coins();
        const int claims = engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0);
        // Lower bound for the saved claim time, taken before the press.
        const int64_t pressed = DateTimeExtension::ToEpoch(Clock::Now());
        (c.doubled ? window->collectDoubleButton : window->collectButton)->Press();
        if (c.doubled && c.ads["fill"] == "always") {
            ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
            Step(2);
        }
        BaseDailyRewardItemNew& day = *window->dayItems[c.dayIndex];
        // Nothing may be claimed here. The 60 frames give a late grant time to show up before the
        // counts are compared, and the button must stay usable so that the player can still
        // collect.
        if (!*c.event) {
            Step(60);
            EXPECT_EQ(Coins(), coins);
            EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_DailyReward_ClaimCount", 0), claims);
            EXPECT_TRUE(Root().DailyReward()->IsOpen()) << "still there to claim";
            EXPECT_TRUE(window->collectButton->IsInteractable());
            EXPECT_EQ(Root().AdInfoWindow()->IsOpen(), c.adInfo);
            EXPECT_TRUE(analytics.NamesBesideAds().empty());
            continue;
        }
        EXPECT_EQ(Coins() - coins, c.granted) << "granted at once";
        EXPECT_TRUE(Root().DailyReward()->IsOpen()) << "while the window animates";
        EXPECT_FALSE(window->collectButton->IsInteractable());
        EXPECT_FALSE(window->collectDoubleButton->IsInteractable());
        const engine::Json prefs = SavedPrefs();
        // The default of -1 keeps a missing key from passing as a count of zero.
        EXPECT_EQ(prefs.value("PrefKey_DailyReward_ClaimCount", -1), claims + 1);
        // The claim's own second: the clock may tick on while the advertisement plays.
        const int64_t claimedAt = prefs.value("PrefKey_DailyReward_LastClaimTimestamp", int64_t{0});
        EXPECT_GE(claimedAt, pressed);
        EXPECT_LE(claimedAt, DateTimeExtension::ToEpoch(Clock::Now()));
        // Fatal on null, since the next lines dereference the event.
        ASSERT_NE(analytics.Last(c.event), nullptr);
        EXPECT_EQ(analytics.Last(c.event)->params["isFinalDay"], c.dayIndex == 6);
        // The amount is searched for as text in the dumped JSON, "50" or "100", so the check
        // doesn't depend on how the reward is laid out.
        EXPECT_EQ(analytics.Last(c.event)->params["itemReward"].dump().find(std::to_string(c.granted)) != std::string::npos, true);
        // The double pulse comes before the claim's own.
        int pulse = -1, claim = -1;
        // Notes the first frame in which each scale passes 1.01: the reward part for the double
        // pulse, the whole item for the claim's. -1 means not seen. The scales are read before
        // each step, so frame 0 is the state as it stands now, and the loop ends once the claim
        // pulse is found.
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
        // The claim pulse has begun but the window may not have reported its hide yet.
        EXPECT_EQ(hidden, 0);
        ASSERT_TRUE(StepUntil([&] { return hidden == 1; }, 120)) << "the 0.3 s pause, then the hide";
        EXPECT_FALSE(Root().DailyReward()->IsOpen());
    }
}

// A period pays once, however the presses and the advertisement's reward come in.
TEST_F(DailyRewardClaimTest, OneClaimPerPeriodWhateverComesAfterTheFirstCollect) {
    struct Case {
        const char* name;
        engine::Json ads;
        // Reads window when it is called, not when the table is built, so it acts on the window
        // that Open has just made for the case.
        std::function<void()> presses;
        int granted;
    };
    const std::vector<Case> cases{
        {"a plain collect while the double's advertisement is still open, then its reward", {{"fill", "always"}, {"duration_s", 1}},
         [this] {
             window->collectDoubleButton->Press();
             ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }, 120));
             // Collects while the advertisement is up. The reward that comes afterwards would add
             // 100 to these 50 if the period weren't already used.
             window->collectButton->Press();
             ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 300));
             Step(5);
         },
         50},
        {"a repeated press", {{"fill", "none"}},
         [this] {
             window->collectButton->Press();
             window->collectButton->Press();
             // Goes past the button to the handler, so the single grant can't rest on the button
             // being disabled after the first press.
             Lobby()->Resolve<DailyRewardHandler>().Collect(window->DayIndex, window->Rewards, 1);
         },
         50},
        {"the advertisement's reward reached twice", {{"fill", "none"}},
         [this] {
             auto& handler = Lobby()->Resolve<DailyRewardHandler>();
             // Two doubled grants would make 200; the second has to be dropped, leaving 100.
             handler.CollectDailyReward(window->DayIndex, window->Rewards, 2);
             handler.CollectDailyReward(window->DayIndex, window->Rewards, 2);
         },
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.events.clear();
        Open(0, c.ads);
        if (c.ads["fill"] == "always") {
            ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
        }
        const int coins = Coins();
        const int claims = Claims();
        c.presses();
        Step(2);
        EXPECT_EQ(Coins() - coins, c.granted);
        EXPECT_EQ(Claims(), claims + 1);
        EXPECT_EQ(SavedPrefs().value("PrefKey_DailyReward_ClaimCount", -1), claims + 1);
        // Counts both event names together, so one plain and one doubled event for the same period
        // would fail as well as two alike.
        const size_t sent = std::count_if(analytics.events.begin(), analytics.events.end(), [](const auto& e) {
            return e.name == "CollectDailyReward" || e.name == "DoubleDailyReward";
        });
        EXPECT_EQ(sent, 1u);
        ASSERT_TRUE(StepUntil([&] { return hidden == 1; }, 200));
        Step(30);
        EXPECT_EQ(hidden, 1) << "the hide callback runs once";
    }
}

// The claim is written before the window animates, and the wait is measured from the recorded claim.
TEST_F(DailyRewardClaimTest, AfterAClaimTheNextStartOffersNothingUntil22HoursLater) {
    for (const testsupport::RestartAfterClaim& c : testsupport::RestartsAfterClaim()) {
        SCOPED_TRACE(c.name);
        Open(2, {{"fill", "none"}});
        window->collectButton->Press();
        Step(3);
        const engine::DateTime claimedAt = clock.UtcNow();
        // Set before the second Open, so the restarted lobby sees the later time from its boot on.
        clock.Set(claimedAt + engine::TimeSpan::FromHours(c.hoursAfterClaim));
        Open(2, {{"fill", "none"}}, false);
        auto& rewards = Lobby()->Resolve<DailyRewardService>();
        EXPECT_EQ(rewards.CanClaim(), c.offered);
        const int claims = Claims();
        const int coins = Coins();
        (void)rewards.RecordClaimReward({SimpleGameItem::Coins(50)});
        // The record just before this has used the period if it was open, so the handler finds
        // nothing to pay. The claim count therefore rises by 1 when a claim was offered and by 0
        // when it wasn't, while the coins stay put in both cases.
        Lobby()->Resolve<DailyRewardHandler>().Collect(2, {SimpleGameItem::Coins(50)}, 1);
        Step(2);
        EXPECT_EQ(Claims() - claims, c.offered ? 1 : 0);
        EXPECT_EQ(Coins() - coins, 0) << "the handler's collect after the record grants nothing";
        // False on both paths: either the wait was still running, or the record above has started
        // a new one.
        EXPECT_FALSE(rewards.CanClaim()) << "offered at most once";
    }
}

}  // namespace
