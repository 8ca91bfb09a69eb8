#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "foundation/config/DataEditor.h"
#include "foundation/util/DateTimeExtension.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/ReviveService.h"
#include "game/GameFixture.h"

using namespace kinloom;
using State = BaseReviveView::ButtonState;
using config::ReviveSettings;

namespace {

class ReviveRulesTest : public GameTest {
protected:
    // A run that reads and writes its prefs in the test's data folder.
    ReviveRulesTest() { Restart(); }
    void SetUp() override { engine::Clock::SetGame(&clock); }
    void TearDown() override { engine::Clock::SetGame(nullptr); }
    static void Rules(ReviveSettings settings, int cap, bool checkCanAfford = false, int cost = 100, int timeoutHours = 24) {
        auto revive = std::make_shared<config::ReviveConfig>();
        revive->ReviveSettings = settings;
        revive->Cap = cap;
        revive->CheckCanAfford = checkCanAfford;
        revive->CoinCost = cost;
        revive->AdTimeout = timeoutHours;
        DataEditor::Configs::ReviveConfig = revive;
    }
    // The buttons the view shows for the service's state at `coins`.
    struct Shown {
        bool coins, ads, greyed;
        bool operator==(const Shown&) const = default;
    };
    Shown ShowFor(int coins) {
        int64_t refresh = 0;
        auto& view = View();
        view.SetButtonState(ReviveService::GetReviveState(refresh));
        view.SetButtonTime(refresh);
        view.SetCoinBalance(coins);
        view.AnimateShow().Complete();
        return {view.IsCoinsButtonShown(), view.IsAdsButtonShown(), view.IsAdInactiveButtonShown()};
    }
    BaseReviveView& View() {
        if (!view) {
            auto& canvas = engine::SceneObject::CreateUI("Canvas");
            canvas.AddComponent<engine::Canvas>();
            view = &BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
            Step();
        }
        return *view;
    }
    // A new run of the app: the service's counts start again, the prefs stay.
    void NewRun() {
        engine::Prefs::Current().Save();
        Restart();
        engine::Clock::SetGame(&clock);
        view = nullptr;
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(1'800'000'000)};
    BaseReviveView* view = nullptr;
};

// Each mode: what a start, a video revive and the next starts offer.
TEST_F(ReviveRulesTest, TheFourSettingsAsOneTable) {
    struct Case {
        const char* name;
        ReviveSettings settings;
        int cap;
        bool checkCanAfford;
        int coins;
        Shown first;
        Shown afterOneVideo;      // the same level, after one video revive
        Shown afterRetry;         // a retry of the level
    };
    const Case cases[] = {
        {"ads only: unlimited, no coins", ReviveSettings::AdsOnly, 1, false, 500, {false, true, false}, {false, true, false}, {false, true, false}},
        {"level cap 0: coins only", ReviveSettings::ReviveAdLevelCap, 0, false, 500, {true, false, false}, {true, false, false}, {true, false, false}},
        {"level cap 1", ReviveSettings::ReviveAdLevelCap, 1, false, 500, {true, true, false}, {true, false, false}, {true, true, false}},
        {"can afford: coins only", ReviveSettings::ReviveAdLevelCap, 1, true, 100, {true, false, false}, {true, false, false}, {true, false, false}},
        {"cannot afford: both", ReviveSettings::ReviveAdLevelCap, 1, true, 99, {true, true, false}, {true, false, false}, {true, true, false}},
        {"session cap: not restored by a retry", ReviveSettings::ReviveAdSessionCap, 1, false, 500, {true, true, false}, {true, false, false}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Clock::SetGame(&clock);
        view = nullptr;
        Rules(c.settings, c.cap, c.checkCanAfford);
        ReviveService::TrySetRefreshReviveCap();
        EXPECT_EQ(ShowFor(c.coins), c.first);
        ReviveService::DecreaseAdWatch();
        EXPECT_EQ(ShowFor(c.coins), c.afterOneVideo);
        ReviveService::TrySetRefreshReviveCap();
        EXPECT_EQ(ShowFor(c.coins), c.afterRetry);
        EXPECT_FALSE(engine::Prefs::Current().HasKey(ReviveService::kRefreshTimeKey));
        EXPECT_FALSE(engine::Prefs::Current().HasKey(ReviveService::kCapCacheKey));
    }
}

TEST_F(ReviveRulesTest, TheSessionCapComesBackOnlyWithANewRun) {
    Rules(ReviveSettings::ReviveAdSessionCap, 1);
    ReviveService::TrySetRefreshReviveCap();
    ReviveService::DecreaseAdWatch();
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ReviveService::AdReviveCount(), 0);
    NewRun();
    Rules(ReviveSettings::ReviveAdSessionCap, 1);
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ReviveService::AdReviveCount(), 1);
}

// A video revive in the time-cap mode starts a wait that outlives the run; the next run shows the greyed button
// counting down, and the button turns usable in place when the wait is over.
TEST_F(ReviveRulesTest, ATimeCapWaitSurvivesTheRunAndEndsWithTheViewOpen) {
    Rules(ReviveSettings::ReviveAdTimeCap, 2, false, 100, 1);
    ReviveService::TrySetRefreshReviveCap();
    ReviveService::DecreaseAdWatch();
    const int64_t end = DateTimeExtension::ToEpoch(engine::DateTime::Now()) + 3600;
    EXPECT_EQ(engine::Prefs::Current().GetString(ReviveService::kRefreshTimeKey), std::to_string(end));
    EXPECT_EQ(engine::Prefs::Current().GetInt(ReviveService::kCapCacheKey), 1);

    NewRun();
    Rules(ReviveSettings::ReviveAdTimeCap, 2, false, 100, 1);
    clock.Advance(engine::TimeSpan::FromMinutes(30) - engine::TimeSpan::FromSeconds(59));
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ReviveService::AdReviveCount(), 1);
    EXPECT_EQ(ShowFor(500), (Shown{true, false, true}));
    Step(61);
    EXPECT_EQ(View().AdTimeText(), "30m 59s");
    clock.Advance(engine::TimeSpan::FromMinutes(30));
    Step(61);
    EXPECT_EQ(View().AdTimeText(), "59s");
    clock.Advance(engine::TimeSpan::FromSeconds(59));
    Step(61);
    EXPECT_TRUE(View().IsAdsButtonShown()) << "usable without closing the view";
    EXPECT_FALSE(View().IsAdInactiveButtonShown());
    EXPECT_EQ(View().GetButtonState(), State::CoinsAndAds);

    // The next level start after the wait: the cap comes back and the wait is cleared in the prefs.
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ReviveService::AdReviveCount(), 2);
    EXPECT_EQ(engine::Prefs::Current().GetString(ReviveService::kRefreshTimeKey), "0");
    EXPECT_EQ(engine::Prefs::Current().GetInt(ReviveService::kCapCacheKey), 2);
}

// The wait's end is kept in 64 bits: one ending after 2038 still holds in the next run, and an older save's
// int or a broken text reads as it should.
TEST_F(ReviveRulesTest, AWaitPast2038SurvivesTheRunAndOlderOrBrokenValuesRead) {
    clock.Set(engine::DateTime::FromUnixSeconds(2'200'000'000));
    Rules(ReviveSettings::ReviveAdTimeCap, 2, false, 100, 1);
    ReviveService::TrySetRefreshReviveCap();
    ReviveService::DecreaseAdWatch();
    EXPECT_EQ(engine::Prefs::Current().GetString(ReviveService::kRefreshTimeKey), "2200003600");
    NewRun();
    Rules(ReviveSettings::ReviveAdTimeCap, 2, false, 100, 1);
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ReviveService::AdReviveCount(), 1) << "still waiting";
    EXPECT_EQ(ShowFor(500), (Shown{true, false, true}));

    NewRun();
    engine::Prefs::Current().SetString(ReviveService::kRefreshTimeKey, "soon");
    engine::Prefs::Current().SetInt(ReviveService::kCapCacheKey, 0);
    Rules(ReviveSettings::ReviveAdTimeCap, 2, false, 100, 1);
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ShowFor(500), (Shown{true, false, false})) << "no wait runs, the stored count holds";
}

TEST_F(ReviveRulesTest, TheCountdownReadsHoursAndMinutes) {
    Rules(ReviveSettings::ReviveAdTimeCap, 1, false, 100, 24);
    ReviveService::TrySetRefreshReviveCap();
    ReviveService::DecreaseAdWatch();
    // Count 0: coins only, even while waiting.
    EXPECT_EQ(ShowFor(500), (Shown{true, false, false}));
    NewRun();
    engine::Prefs::Current().SetInt(ReviveService::kRefreshTimeKey, static_cast<int>(DateTimeExtension::ToEpoch(engine::DateTime::Now()) + 90 * 60));
    engine::Prefs::Current().SetInt(ReviveService::kCapCacheKey, 1);
    Rules(ReviveSettings::ReviveAdTimeCap, 2, false, 100, 24);
    ReviveService::TrySetRefreshReviveCap();
    EXPECT_EQ(ShowFor(500), (Shown{true, false, true}));
    Step(61);
    EXPECT_EQ(View().AdTimeText(), "1h 30m");
}

}  // namespace
