#include <gtest/gtest.h>

#include "engine/Log.h"
#include "features/events/EventDataService.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "platform/BaseStoreReviewManager.h"
#include "platform/DeleteAccountService.h"
#include "platform/LocalNotifManager.h"
#include "platform/NotifManager.h"
#include "platform/StoreReviewService.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/review/StoreReview.h"

using namespace kinloom;

namespace {

class NotifReviewTest : public RootTest {
protected:
    static sdk::notifications::LocalNotifications& Device() { return sdk::notifications::LocalNotifications::Current(); }
    static int Launched() { return sdk::review::StoreReview::Current().CreateClient().Launched(); }
};

// From the second boot on every start schedules the shipped pools' three reminders, once per run.
TEST_F(NotifReviewTest, RemindersStartFromTheSecondBootOncePerRun) {
    auto& first = Started();
    EXPECT_EQ(first.CountBoot(), 1);
    Step(5);
    // Boot 1 must leave the manager untouched and not merely unscheduled; the five frames before
    // give a wrongly started initialisation time to show.
    EXPECT_FALSE(first.NotifManager()->IsInitialized());
    EXPECT_TRUE(Device().Scheduled().empty());
    engine::Prefs::Current().Save();

    for (int boot = 2; boot <= 3; ++boot) {
        SCOPED_TRACE(boot);
        Restart();
        auto& gm = Started();
        // Opened before CountBoot so that the capture covers all the scheduling of this run, which
        // the count further down relies on.
        engine::LogCapture log;
        EXPECT_EQ(gm.CountBoot(), boot);
        ASSERT_TRUE(StepUntil([&] { return gm.NotifManager()->LocalNotif().IsInitialized(); }, 30));
        Step(2);
        ASSERT_EQ(Device().Scheduled().size(), 3u);
        // Fire times are compared with the moment the manager recorded at its own initialisation,
        // not with the current time, so the equality can be exact: the second reminder lies 3 *
        // kTicksPerDay after it.
        const int64_t start = gm.NotifManager()->LocalNotif().InitializeDatetime().Ticks();
        const int64_t days[] = {1, 3, 7};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Device().Scheduled()[i].notification.fireTime.Ticks() - start, days[i] * engine::TimeSpan::kTicksPerDay);
        // A second Initialize in the same run must do nothing. If it scheduled again, the log
        // would hold six lines instead of three.
        gm.NotifManager()->Initialize();
        Step(2);
        EXPECT_EQ(log.Count("ANDROID LOCAL NOTIF: SCHEDULE NOTIFICATION"), 3) << "started once";
        engine::Prefs::Current().Save();
    }
}

// An event turned on or off reschedules, but only once the reminders were started in this run.
TEST_F(NotifReviewTest, AnEventsUpdateReschedulesOnlyOnceTheRemindersRun) {
    ASSERT_EQ(Started().CountBoot(), 1);
    ASSERT_NE(EventDataService::Get(), nullptr);
    // On boot 1 the reminders have not been started, so the update has nothing to reschedule and
    // the device list must stay empty.
    EventDataService::Get()->UpdateEvents();
    Step(2);
    EXPECT_TRUE(Device().Scheduled().empty()) << "a first start before level 3 schedules nothing";
    engine::Prefs::Current().Save();

    Restart();
    auto& gm = Started();
    ASSERT_EQ(gm.CountBoot(), 2);
    ASSERT_TRUE(StepUntil([&] { return gm.NotifManager()->LocalNotif().IsInitialized(); }, 30));
    Step(2);
    ASSERT_EQ(Device().Scheduled().size(), 3u);
    // Emptying the device first means that the three reminders found below can come only from the
    // update, not from the start.
    Device().CancelAllScheduled();
    EventDataService::Get()->UpdateEvents();
    Step(2);
    EXPECT_EQ(Device().Scheduled().size(), 3u) << "rescheduled on the update";
}

TEST_F(NotifReviewTest, TheOldRootAsksForAReviewOnEachWinOfLevelFiveOnly) {
    Started();
    // The four wins contain level 5 twice, and both ask again, so two launches are expected.
    // Levels 4 and 6 guard the neighbours on either side.
    for (int level : {4, 5, 6, 5}) {
        BaseStoreReviewManager::ShowOnWin(level);
        Step(10);
    }
    EXPECT_EQ(Launched(), 2);
}

TEST_F(NotifReviewTest, AReviewErrorIsLoggedByItsCodesNameAndAMissingClientByItself) {
    // The two cases fail at different stages: the request for a review, or the launch after a
    // request that worked. Neither may count as a launch.
    struct Case {
        const char* what;
        engine::Json behaviour;
        const char* name;
    } cases[] = {
        {"request", {{"request", {{"script", {"StoreNotFound"}}}}}, "StoreNotFound"},
        {"launch", {{"launch", {{"script", {"ErrorLaunchingFlow"}}}}}, "ErrorLaunchingFlow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client reads its behaviours when it is made.
        Restart();
        Behave("review", c.behaviour);
        Started();
        engine::LogCapture log;
        // Compared with the total afterwards, so launches from earlier cases do not matter.
        const int before = Launched();
        DefStoreReviewManager review;
        review.Initialize();
        review.ShowStoreReview();
        Step(10);
        EXPECT_GE(log.Count(engine::LogLevel::Error, c.name), 1);
        EXPECT_EQ(Launched(), before);
    }
    engine::LogCapture log;
    DefStoreReviewManager uninitialised;
    // With this off, Start creates no client, which leads ShowStoreReview into its missing-client
    // error. The dummy manager logs none, hence exactly one error for both calls.
    uninitialised._initializeOnStart = false;
    uninitialised.Start();
    uninitialised.ShowStoreReview();
    DummyStoreReviewManager dummy;
    dummy.ShowStoreReview();
    Step(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without a review client"), 1);
    EXPECT_EQ(log.Count("Review flow requested"), 0);
}

// The live-ops SDK's profile reset may never answer: the quit waits 2 s for it, then goes all the same, and
// the next start is a first one with no reminder left of the deleted player.
TEST_F(NotifReviewTest, DeletionWaitsForTheProfileResetAtMostTwoSecondsThenQuits) {
    struct Case {
        const char* what;
        bool answers;
        // Bounds on the frames until the quit. The 2 s wait equals 120 frames at 60 a second, with
        // five spare; an answered reset quits within two.
        int minFrames, maxFrames;
    } cases[] = {{"answering", true, 1, 2}, {"never answering", false, 120, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // A stored count of 5 makes this boot 6, well past the first, so there are reminders to
        // delete.
        engine::Prefs::Current().SetInt("PrefKey_BootCount", 5);
        ASSERT_EQ(Started().CountBoot(), 6);
        ASSERT_TRUE(StepUntil([] { return !Device().Scheduled().empty(); }, 30));
        sdk::liveops::ConfigService::Instance().Profiles().HoldResetCompletionsForTests(!c.answers);
        engine::LogCapture log;
        ASSERT_TRUE(DeleteAccountService::DeleteAllPlayerProgress().Ok());
        auto& app = GetEngine().GetApplication();
        int frames = 0;
        // The cap of 300 ends the loop if no quit comes, and the upper bound then fails. The event
        // update at frame 60 is reached only in the case that never answers, since the other quits
        // by frame 2.
        while (!app.IsQuitRequested() && frames < 300) {
            Step();
            // The game runs on while it waits: an event change reschedules the old player's reminders.
            if (++frames == 60) EventDataService::Get()->UpdateEvents();
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "did not answer within 2 s"), c.answers ? 0 : 1);
        // Released again so that the hold does not reach the next start or the next case.
        sdk::liveops::ConfigService::Instance().Profiles().HoldResetCompletionsForTests(false);

        Restart();
        auto& next = Started();
        EXPECT_EQ(next.CountBoot(), 1) << "a first start";
        EXPECT_EQ(next.ProgressManager()->LevelNumber(), 1);
        Step(5);
        EXPECT_TRUE(Device().Scheduled().empty());
    }
}

}  // namespace
