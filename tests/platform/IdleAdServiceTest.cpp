#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "foundation/config/EconomySchema.h"
#include "platform/IdleAdService.h"
#include "platform/QuickBreakService.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// The idle quick break on its own: a quick-break record, no window, a tap to wake the check.
class IdleAdServiceTest : public testsupport::GameEngineFixture {
protected:
    void Configure(int idleTime, bool idleInLevel) {
        auto record = std::make_shared<config::QuickBreakConfig>();
        record->IdleTime = idleTime;
        record->IdleInLevel = idleInLevel;
        record->ShowTime = 1;
        record->MaxShow = -1;
        quickBreak.SetQuickBreakData(record);
        quickBreak.windowSource = [] { return nullptr; };
        quickBreak.ShowQuickBreak.Add(quickBreak, [this](bool on) { shows.push_back(on); });
        idle.quickBreakService = &quickBreak;
    }
    void Tap() {
        engine::Input& input = GetEngine().Module<engine::Input>();
        input.Script().Tap(input.NextFrame(), {10, 10});
        Step(2);
    }
    QuickBreakService quickBreak;
    IdleAdService idle;
    std::vector<bool> shows;
};

TEST_F(IdleAdServiceTest, AfterTheIdleTimeWithoutInputTheQuickBreakShowsAndEnds) {
    Configure(2, false);
    idle.Initialize();
    EXPECT_TRUE(idle.WaitForKey);
    Step(200);
    EXPECT_TRUE(shows.empty()) << "nothing counts before the first input";
    Tap();
    EXPECT_FALSE(idle.WaitForKey);
    Step(100);  // 1.7 s
    EXPECT_TRUE(shows.empty());
    Step(30);
    EXPECT_EQ(shows, std::vector<bool>{true});
    Step(70);
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    EXPECT_EQ(quickBreak.QuickBreaksShown(), 1);
}

TEST_F(IdleAdServiceTest, NoIdleTimeOrAPlayedLevelNeverFires) {
    Configure(0, false);
    idle.Initialize();
    EXPECT_FALSE(idle.IsInitialized());
    EXPECT_FALSE(idle.IsChecking());

    IdleAdService inLevel;
    inLevel.quickBreakService = &quickBreak;
    auto record = std::make_shared<config::QuickBreakConfig>(*quickBreak.GetQuickBreakData());
    record->IdleTime = 1;
    quickBreak.SetQuickBreakData(record);
    IdleAdService::SetInLevel(true);
    inLevel.Initialize();
    Tap();
    Step(300);
    EXPECT_TRUE(shows.empty());
    IdleAdService::SetInLevel(false);
    Step(70);
    EXPECT_EQ(shows, std::vector<bool>{true});
}

TEST_F(IdleAdServiceTest, APauseHoldsTheIdleTimeUntilEverySourceLetsGo) {
    Configure(1, false);
    idle.Initialize();
    Tap();
    idle.SetPause(true, "Interstitial");
    idle.SetPause(true, "OnFocus");
    Step(120);
    idle.SetPause(false, "Interstitial");
    Step(120);
    EXPECT_TRUE(shows.empty());
    idle.SetPause(false, "OnFocus");
    Step(70);
    EXPECT_EQ(shows, std::vector<bool>{true});
}

}  // namespace
