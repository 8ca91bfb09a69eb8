/*
 * Drives the event calendar through its days at chosen clock times and checks day states, gifts,
 * claims, saved progress, milestones and level slots. A test sets the clock with At or OnDay,
 * shapes the progress through Progress() or Claimed, calls the calendar and compares the outcome.
 * Outward effects are recorded: journal holds the calls in order, paid the payouts, shown the
 * claim window and recorder the analytics events. Advertisement and purchase answers come when a
 * test calls adReward, adClosed or purchased, so the state before the answer can be checked too.
 * Since journal keeps growing, it is cleared before a later step whose calls are compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "features/events/EventDataService.h"
#include "features/events/CalendarFixture.h"
#include "features/events/EventFixture.h"
#include "features/events/EventPersonalData.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "support/FileText.h"
#include "support/InTimeZone.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

using testsupport::InTimeZone;

using S = CalendarCalDayState;
using C = CalendarCalClaimState;

// Days count from 1 and change every kDay seconds after kStart, which is a UTC midnight. An hour
// into the 25th date is kStart + 24 * kDay + 3600 and gives 25; one date later the answer is -1,
// not 26.
TEST_F(CalendarManagerTest, TheDayOfAMomentIsItsUtcDateWithinTheTwentyFiveDays) {
    struct Case {
        const char* what;
        int64_t at;
        int day;
    } cases[] = {
        {"the start", kStart, 1},
        {"the last second of the first date", kStart + kDay - 1, 1},
        {"the 25th date", kStart + 24 * kDay + 3600, 25},
        {"the day before", kStart - 3600, -1},
        {"the day after day 25", kStart + 25 * kDay + 3600, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.at);
        EXPECT_EQ(calendar->GetEventToday(), c.day);
    }
    Run(false);
    // The last case left the clock past day 25. Moving it back to the start makes sure that the -1
    // below comes from the missing event and not from the date.
    At(kStart);
    EXPECT_EQ(calendar->GetEventToday(), -1) << "no event";
    EXPECT_EQ(calendar->CalendarMaxDateTime(), engine::DateTime::MinValue());
}

TEST_F(CalendarManagerTest, APlayerEightHoursBehindUtcChangesDaysAtUtcMidnight) {
    // In this POSIX zone string the 8 counts hours west of UTC, and no daylight rule follows it,
    // so local time is eight hours behind on every date.
    InTimeZone zone("PST8");
    // 16:00 local on the date before the UTC start date is the start itself.
    At(kStart);
    EXPECT_EQ(calendar->EventNow().Hour(), 16);
    EXPECT_EQ(calendar->GetEventToday(), 1);
    // One minute before UTC midnight. The local date is the same as at kStart, so a day number
    // built from local dates could not tell these two moments apart.
    At(kStart - 60);
    EXPECT_EQ(calendar->GetEventToday(), -1) << "15:59 local";
    // Still the start date locally, already the second UTC date.
    At(kStart + kDay);
    // EventNow follows the local clock and still says the 7th, while UTC has reached the 8th,
    // which is day 2. The two states below show the same change: day 2 is now the free one and day
    // 1 has become an earlier day.
    EXPECT_EQ(calendar->EventNow().Day(), 7);
    EXPECT_EQ(calendar->GetEventToday(), 2);
    EXPECT_EQ(calendar->GetCalendarDayState(2), S::ClaimableFree);
    EXPECT_EQ(calendar->GetCalendarDayState(1), S::ClaimableAds);
    // At 15:59:59 local the wait for day 2 is 1 second. Counting to local midnight would give 8 *
    // 3600 + 1 = 28801.
    At(kStart + kDay - 1);
    EXPECT_EQ(calendar->GetNextCalendarClaimCooldown(), 1) << "tomorrow begins at UTC midnight";
}

// The rows fix which rule wins. Claimed beats premium, and premium beats the date. Without premium
// a later day is locked, today is free and an earlier day costs an advertisement. The model flag
// only changes the answer for today, and only while an earlier day is still open.
TEST_F(CalendarManagerTest, DayStates) {
    struct Case {
        const char* what;
        int flag;
        int today;
        std::vector<int> claimed;
        bool premium;
        int day;
        S state;
    } cases[] = {
        {"a future day", 0, 3, {}, false, 4, S::Locked},
        {"today", 0, 3, {}, false, 3, S::ClaimableFree},
        {"an earlier day", 0, 3, {}, false, 1, S::ClaimableAds},
        {"a claimed day", 0, 3, {1}, false, 1, S::Claimed},
        {"premium opens a future day", 0, 3, {}, true, 9, S::ClaimableFree},
        {"premium keeps claimed days", 0, 3, {9}, true, 9, S::Claimed},
        {"must claim previous, an earlier day open", 1, 3, {1}, false, 3, S::ClaimableLocked},
        {"must claim previous, all earlier claimed", 1, 3, {1, 2}, false, 3, S::ClaimableFree},
        {"without that flag an earlier day open does not lock", 0, 3, {1}, false, 3, S::ClaimableFree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is part of the models, so each row loads its own and then runs InitEvent to set
        // the calendar up on them before the clock and the progress are put in place.
        LoadModels(CalendarModels(c.flag));
        calendar->InitEvent();
        OnDay(c.today);
        // The whole set is replaced, so claims of the previous row cannot leak into this one.
        Progress().ClaimedCalendarDays = std::set<int>(c.claimed.begin(), c.claimed.end());
        Progress().IsPremiumPurchased = c.premium;
        EXPECT_EQ(calendar->GetCalendarDayState(c.day), c.state);
        // A locked today does not block the calendar as a whole: with day 1 claimed on day 3, day
        // 2 can still be opened, so the claim state stays Ready.
        if (c.state == S::ClaimableLocked) {
            EXPECT_EQ(calendar->GetCalendarClaimState(), C::Ready);
        }
    }
    // Clock and progress stay as the last row left them, where day 3 was ClaimableFree, so None
    // can only come from the missing event.
    Run(false);
    EXPECT_EQ(calendar->GetCalendarDayState(3), S::None) << "no event";
}

// Cooldown needs both a claimed today and a later date with a gift. On day 3 with only day 3
// claimed, days 1 and 2 are still open, yet the state is Cooldown because day 4 is coming. On day
// 25 no later date exists, so an open earlier day makes it Ready instead.
TEST_F(CalendarManagerTest, ClaimStates) {
    std::vector<int> all, first24;
    for (int d = 1; d <= 25; ++d) all.push_back(d);
    // Leaves out the last element, day 25, so the second row has today as its single open day.
    first24.assign(all.begin(), all.end() - 1);
    struct Case {
        const char* what;
        int today;
        std::vector<int> claimed;
        C state;
    } cases[] = {
        {"25 days claimed", 25, all, C::Finished},
        {"24 days claimed, day 25 open today", 25, first24, C::Ready},
        {"today open", 3, {}, C::Ready},
        {"today claimed, tomorrow open", 3, {3}, C::Cooldown},
        {"day 25 claimed today, an earlier day open: no next time", 25, {25}, C::Ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnDay(c.today);
        Progress().ClaimedCalendarDays = std::set<int>(c.claimed.begin(), c.claimed.end());
        EXPECT_EQ(calendar->GetCalendarClaimState(), c.state);
        EXPECT_EQ(calendar->IsAllCalendarDayClaimed(), c.claimed.size() == 25);
    }
    At(kStart - 3600);
    EXPECT_EQ(calendar->GetCalendarClaimState(), C::Preparing) << "before the start";
    Run(false);
    // Back inside the calendar's dates, so that Preparing now depends on the missing event alone.
    OnDay(3);
    EXPECT_EQ(calendar->GetCalendarClaimState(), C::Preparing) << "no event";
}

TEST_F(CalendarManagerTest, TheNextGiftIsTheNextOpenDateAndNeverPastDayTwentyFive) {
    // The clock reads 22:57:55 on day 4, so midnight is 1 h 2 min 5 s away: 3600 + 120 + 5 = 3725.
    // Day 4 itself is unclaimed, which does not shorten the wait, since the search starts with the
    // following date.
    OnDay(4, 22 * 3600 + 57 * 60 + 55);
    EXPECT_EQ(calendar->GetNextCalendarClaimCooldown(), 3725);
    // With days 5 and 6 taken, the search skips to day 7, which begins six whole days after the
    // start.
    Claimed({5, 6});
    ASSERT_TRUE(calendar->GetNextCalendarClaimDateTime());
    EXPECT_EQ(*calendar->GetNextCalendarClaimDateTime(), engine::DateTime::FromUnixSeconds(kStart + 6 * kDay)) << "day 7";
    OnDay(25);
    Claimed({25});
    EXPECT_FALSE(calendar->GetNextCalendarClaimDateTime()) << "day 1 is still open, but no later date holds a gift";
    // The missing date shows up as -1 here, so a caller must not read the cooldown as a number of
    // seconds without checking for it.
    EXPECT_EQ(calendar->GetNextCalendarClaimCooldown(), -1);
}

// A gift is not stored but drawn again on each call, so the seed and the day number must give the
// same items every time. Otherwise the window could show one gift and the collect pay another.
TEST_F(CalendarManagerTest, DayGiftsAreSeededPerOccurrence) {
    OnDay(1);
    const auto day3 = calendar->GetCalendarReward(3);
    EXPECT_EQ(calendar->GetCalendarReward(3), day3) << "the same day twice";
    EXPECT_NE(calendar->GetCalendarReward(4), day3) << "another day";
    EXPECT_TRUE(Has(calendar->GetCalendarReward(1), GameItemType::Hint)) << "day 1 draws from the normal generator";
    // Every fifth day uses the special generator. Its event item sits at index 1, which the payout
    // checks of other tests also rely on.
    for (int day : {5, 10, 15, 20, 25}) {
        const auto gift = calendar->GetCalendarReward(day);
        EXPECT_TRUE(Has(gift, GameItemType::Hammer)) << "special day " << day;
        ASSERT_EQ(gift[1].Type, GameItemType::Event);
        EXPECT_EQ(gift[1].StringTarget, "cny") << "the first event item carries the event";
    }
    const int seed = Progress().RngSeed;
    // The seed is the start time plus the saved random number. Adding them as unsigned values
    // makes a sum beyond the signed range wrap around, where signed addition would be undefined.
    EXPECT_EQ(calendar->EventRngSeed(), static_cast<int>(static_cast<uint32_t>(kStart) + static_cast<uint32_t>(seed)));

    // The seed is saved: a new run draws the same gifts.
    ReloadFromDisk();
    Begin();
    EXPECT_EQ(Progress().RngSeed, seed);
    EXPECT_EQ(calendar->GetCalendarReward(3), day3);
    EXPECT_EQ(journal, std::vector<std::string>{}) << "the same occurrence keeps the balance";

    // The next yearly cycle starts afresh.
    Claimed({1});
    // One hour into day 1 of the next yearly occurrence. InitEvent has to notice the new start,
    // because the saved state still belongs to the old one.
    At(kStart + kYear + 3600);
    calendar->InitEvent();
    EXPECT_EQ(journal, std::vector<std::string>{"event currency 0"});
    EventStateData* state = calendar->TryGetEventState();
    ASSERT_TRUE(state);
    // The state is identified by its start time as text, so the same calendar a year later counts
    // as a new occurrence with empty claims, a fresh seed and an event balance of 0.
    EXPECT_EQ(state->ID, std::to_string(kStart + kYear));
    EXPECT_TRUE(Progress().ClaimedCalendarDays.empty());
    EXPECT_NE(Progress().RngSeed, seed);
    EXPECT_GE(Progress().RngSeed, 1);
    EXPECT_LE(Progress().RngSeed, 999998);
    EXPECT_NE(calendar->GetCalendarReward(3), day3);
}

TEST_F(CalendarManagerTest, TheSavedProgressKeepsItsFieldsInOrder) {
    OnDay(1);
    // Marking index 1 in an empty list has to grow it to two entries, with index 0 filled in as
    // false. That is why the saved array below is [false, true].
    Progress().SetIsGiftClaimed(1, true);
    // Given out of order on purpose: the days live in a sorted set and are saved as [1, 2].
    Claimed({2, 1});
    calendar->TrySetFirstLevelMedal();
    const Json saved = SavedProgress();
    std::vector<std::string> keys;
    for (auto& [k, v] : saved.items()) keys.push_back(k);
    // Compares the order as well as the names. The expected list is not alphabetical, so it holds
    // only while the Json type keeps keys in the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"TownData", "PersonsData", "IsGiftsClaimed", "ClaimedCalendarDays", "IsTutorialPopupShown",
                                              "IsPremiumPurchased", "BuildingBuildable", "RngSeed", "FirstLevelMedalLevel",
                                              "FirstCalendarMedalReward"}));
    EXPECT_EQ(saved["IsGiftsClaimed"], Json::parse("[false, true]"));
    EXPECT_EQ(saved["ClaimedCalendarDays"], Json::parse("[1, 2]"));
    EXPECT_EQ(saved["FirstLevelMedalLevel"], true);
    EXPECT_TRUE(saved["TownData"].is_null());
    // A save with missing fields still loads, and bad list entries are dropped one by one: the
    // text, 0 and 26 go, while 3 and 25 stay. Only input that is not an object is refused as a
    // whole, as the array below shows.
    auto partial = CalendarEventProgressData::FromJson(Json::parse(R"({"RngSeed": 12, "ClaimedCalendarDays": [3, "x", 0, 26, 25]})"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->RngSeed, 12);
    EXPECT_EQ(partial->ClaimedCalendarDays, (std::set<int>{3, 25})) << "only days 1 to 25";
    EXPECT_FALSE(CalendarEventProgressData::FromJson(Json::array()));
}

TEST_F(CalendarManagerTest, TheFirstSingleDayCollectWithoutEventCurrencyGetsThree) {
    OnDay(2);
    // Taps that claim nothing leave the guarantee for later.
    calendar->OnEventCalendarItemClaim(5);  // locked
    calendar->OnEventCalendarItemClaim(1);  // an advertisement day, none ready
    EXPECT_FALSE(Progress().FirstCalendarMedalReward);
    // A collect of several days is not the first single-day collect.
    calendar->OnEventCalClaimCollect(calendar->GetCalendarReward({1, 2}), {1, 2}, 1);
    EXPECT_EQ(paid.back().EventCurrency(), 0);
    EXPECT_FALSE(Progress().FirstCalendarMedalReward);

    OnDay(3);
    auto gift = calendar->GetCalendarReward(3);
    // The guarantee applies to a gift without an event item. If day 3 drew one, the 3 checked
    // below would prove nothing, so the test stops here.
    ASSERT_FALSE(Has(gift, GameItemType::Event));
    const int coins = gift[0].Count;
    calendar->OnEventCalClaimCollect(gift, {3}, 1);
    EXPECT_EQ(paid.back().EventCurrency(), 3);
    EXPECT_EQ(paid.back().HardCurrency(), coins) << "the last item, the hint, was replaced";
    EXPECT_TRUE(Progress().FirstCalendarMedalReward);
    EXPECT_EQ(SavedProgress()["FirstCalendarMedalReward"], true) << "saved with that payout";

    OnDay(4);
    calendar->OnEventCalClaimCollect(calendar->GetCalendarReward(4), {4}, 1);
    EXPECT_EQ(paid.back().EventCurrency(), 0) << "later collects are unchanged";

    // An empty gift gets the item appended.
    OnDay(6);
    // The guarantee is already used, so it is switched on again to reach the case where the gift
    // has no last item to replace.
    Progress().FirstCalendarMedalReward = false;
    calendar->OnEventCalClaimCollect({}, {6}, 1);
    EXPECT_EQ(paid.back().EventCurrency(), 3);
}

TEST_F(CalendarManagerTest, ADayTapShowsTheClaimWindowOnlyWhenTheDayCanBeClaimedNow) {
    OnDay(5);
    calendar->OnEventCalendarItemClaim(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"hide calendar", "show claim"}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->days, std::vector<int>{5});
    EXPECT_EQ(shown->rewards, calendar->GetCalendarReward(5));
    EXPECT_TRUE(shown->special);
    EXPECT_TRUE(Progress().ClaimedCalendarDays.empty()) << "nothing marked before the collect";

    struct Case {
        const char* what;
        int day;
        bool ready;
        std::vector<std::string> journal;
    } cases[] = {
        {"an advertisement day, none ready", 2, false, {"info"}},
        {"an advertisement day, one ready", 2, true, {"ad open_prev_cny_calendar"}},
        {"a locked day", 6, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // Forgets the window of the step before, so that a stale one cannot pass for a new one.
        shown.reset();
        adReady = c.ready;
        calendar->OnEventCalendarItemClaim(c.day);
        EXPECT_EQ(journal, c.journal);
        EXPECT_FALSE(shown);
    }
    journal.clear();
    // The stored callback still belongs to day 2, since the locked day after it started no
    // advertisement. The window for day 2 opens only now, and as an ordinary day it is not
    // special.
    adReward();
    EXPECT_EQ(journal, (std::vector<std::string>{"hide calendar", "show claim"})) << "the window comes with the reward";
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->days, std::vector<int>{2});
    EXPECT_FALSE(shown->special);

    Claimed({5});
    journal.clear();
    calendar->OnEventCalendarItemClaim(5);
    EXPECT_TRUE(journal.empty()) << "a claimed day";
}

TEST_F(CalendarManagerTest, ACollectPaysMarksSavesAndReportsOnce) {
    OnDay(5);
    const auto gift = calendar->GetCalendarReward(5);
    EventStateData* state = calendar->TryGetEventState();
    ASSERT_TRUE(state);
    calendar->OnEventCalClaimCollect(gift, {5}, 1);
    // The order matters: the buttons go off before the payment, and the animation, the timestamp
    // and the rescheduling follow it.
    EXPECT_EQ(journal, (std::vector<std::string>{"buttons off", "pay", "reset add", "animate x1", "timestamp", "reschedule"}));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].HardCurrency(), gift[0].Count);
    EXPECT_EQ(paid[0].EventCurrency(), gift[1].Count);
    EXPECT_TRUE(Progress().IsCalendarDayClaimed(5));
    EXPECT_EQ(SavedProgress()["ClaimedCalendarDays"], Json::parse("[5]"));
    auto reports = recorder.Named("CollectCalendarEventGift");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->params["key"], "cny");
    EXPECT_EQ(reports[0]->params["id"], state->ID);
    EXPECT_EQ(reports[0]->params["days"], Json::parse("[5]"));
    EXPECT_EQ(reports[0]->params["paymentType"], static_cast<int>(PaymentType::None));
    // The report must carry exactly what was paid, so the expected value is built from the
    // recorded payout and not from the gift.
    Json reward = paid[0].Serialize();
    reward["temp_no_ads"] = 0;  // analytics also reports the temporary no-ads days
    EXPECT_EQ(reports[0]->params["reward"], reward);
    EXPECT_EQ(reports[0]->params["isRewardDoubled"], false);

    // A second press of the same gift pays nothing.
    journal.clear();
    // The gift passed in still has its items. What stops the second payout is that day 5 is
    // already marked, which leaves no day to claim.
    calendar->OnEventCalClaimCollect(gift, {5}, 1);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(recorder.Named("CollectCalendarEventGift").size(), 1u);
}

TEST_F(CalendarManagerTest, DoublingPaysEveryAmountTwiceOnlyAfterTheAdvertisement) {
    OnDay(10);
    const auto gift = calendar->GetCalendarReward(10);
    // The last argument is the multiplier. With 2 the payout waits for an advertisement, so a
    // missing one must hand control back by switching the buttons on again.
    calendar->OnEventCalClaimCollect(gift, {10}, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"buttons off", "info", "buttons on"})) << "none ready: the buttons come back";
    adReady = true;
    journal.clear();
    calendar->OnEventCalClaimCollect(gift, {10}, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"buttons off", "ad double_cny_calendar"}));
    EXPECT_TRUE(paid.empty());
    journal.clear();
    adClosed();
    EXPECT_EQ(journal, std::vector<std::string>{"buttons on"}) << "closed unpaid";
    EXPECT_TRUE(paid.empty());
    // The reward may arrive after the close and must still pay, once and doubled. The items are
    // read by position: coins, event currency, town currency.
    adReward();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].HardCurrency(), 2 * gift[0].Count);
    EXPECT_EQ(paid[0].EventCurrency(), 2 * gift[1].Count);
    EXPECT_EQ(paid[0].TownCurrency(), 2 * gift[2].Count);
    EXPECT_EQ(recorder.Named("CollectCalendarEventGift").back()->params["isRewardDoubled"], true);

    // An advertisement day and several days.
    OnDay(12);
    calendar->OnEventCalClaimCollect(calendar->GetCalendarReward(11), {11}, 1);
    EXPECT_EQ(recorder.Named("CollectCalendarEventGift").back()->params["paymentType"], static_cast<int>(PaymentType::Ads));
    // The gift handed in covers three days, but day 11 was collected just before. The payout is
    // therefore reduced to the days still open, and since two remain, the payment type is that of
    // a purchase.
    calendar->OnEventCalClaimCollect(calendar->GetCalendarReward({1, 2, 11}), {1, 2, 11}, 1);
    EXPECT_EQ(recorder.Named("CollectCalendarEventGift").back()->params["paymentType"], static_cast<int>(PaymentType::RealCurrency));
    EXPECT_EQ(recorder.Named("CollectCalendarEventGift").back()->params["days"], Json::parse("[1, 2]")) << "day 11 was claimed";
    EXPECT_EQ(paid.back().Serialize(), GameItemExtension::ToGameItem(calendar->GetCalendarReward({1, 2})).Serialize()) << "day 11 not paid again";
}

TEST_F(CalendarManagerTest, ThePremiumPurchaseOpensEveryRemainingDay) {
    OnDay(3);
    Claimed({1, 2});
    calendar->OnEventCalendarPurchase("prod.cal");
    EXPECT_EQ(journal, std::vector<std::string>{"buy prod.cal cny_calendar"});
    EXPECT_FALSE(calendar->IsPremiumPurchased()) << "nothing before the success";
    // Runs the stored success callback. Only this sets the premium flag, saves it and opens the
    // window for days 3 to 25, future days included.
    purchased();
    ASSERT_TRUE(shown);
    std::vector<int> open;
    for (int d = 3; d <= 25; ++d) open.push_back(d);
    EXPECT_EQ(shown->days, open);
    EXPECT_EQ(shown->rewards, calendar->GetCalendarReward(open));
    EXPECT_TRUE(shown->special);
    EXPECT_TRUE(calendar->IsPremiumPurchased());
    EXPECT_EQ(SavedProgress()["IsPremiumPurchased"], true);
    EXPECT_EQ(calendar->GetCalendarDayState(20), S::ClaimableFree);

    // A single remaining day is reported as a plain collect.
    for (int d = 3; d <= 24; ++d) Progress().SetCalendarDayAsClaimed(d);
    calendar->OnEventCalClaimCollect(calendar->GetCalendarReward(25), {25}, 1);
    EXPECT_EQ(recorder.Named("CollectCalendarEventGift").back()->params["paymentType"], static_cast<int>(PaymentType::None));
}

TEST_F(CalendarManagerTest, MilestoneGiftsComeInOrder) {
    OnDay(1);
    EXPECT_EQ(calendar->GetClaimableGift().first, -1) << "no town yet";
    EXPECT_FALSE(calendar->GetClaimableGift().second);
    SimpleTownData town;
    // Five buildings are enough for the first two milestones at once, yet the gifts are offered
    // one at a time, lowest index first. Marking one as claimed brings up the next, and -1 means
    // that nothing can be claimed now.
    for (int i = 0; i < 5; ++i) town.BuildingsData.push_back({"b" + std::to_string(i), true, "", {}});
    Progress().TownData = town;
    auto [index, gift] = calendar->GetClaimableGift();
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(gift);
    EXPECT_EQ(*gift, std::vector<SimpleGameItem>{SimpleGameItem::Coins(100)});
    calendar->MarkGiftAsClaimed(0);
    EXPECT_EQ(calendar->GetClaimableGift().first, 1);
    calendar->MarkGiftAsClaimed(1);
    EXPECT_EQ(calendar->GetClaimableGift().first, -1) << "five buildings do not reach the third";
}

// Each call adds its slots to a carried remainder, so the order of the calls is part of the test.
// With interval 4, 10 gives 2 and carries 2, then 2 more give 1 and carry 0. Then 3 would give 0
// but is raised to 1, and the 3 are still carried.
TEST_F(CalendarManagerTest, EventSlots) {
    OnDay(1);
    EXPECT_EQ(calendar->GetLevelEventSlotCount(10), 2) << "10 slots, interval 4";
    EXPECT_EQ(calendar->GetLevelEventSlotCount(2), 1) << "2 carried plus 2";
    EXPECT_EQ(calendar->GetLevelEventSlotCount(3), 1) << "before any win at least 1";
    calendar->TrySetFirstLevelMedal();
    EXPECT_TRUE(Progress().FirstLevelMedalLevel);
    EXPECT_EQ(calendar->GetLevelEventSlotCount(2), 1) << "3 carried plus 2";
    // The call before had 3 + 2 = 5, gave 1 and carried 1. Now 1 + 2 = 3 stays below the interval
    // and gives 0.
    EXPECT_EQ(calendar->GetLevelEventSlotCount(2), 0) << "no minimum once a level was won during the event";
    At(kStart - 3600);
    EXPECT_EQ(calendar->GetLevelEventSlotCount(40), 0) << "before the start";
    Run(false);
    EXPECT_EQ(calendar->GetLevelEventSlotCount(40), 0) << "no event";
}

TEST_F(CalendarManagerTest, ABadSlotIntervalIsWarnedAboutAndGivesNoSlotsOrItsStepAsOne) {
    struct Case {
        const char* what;
        Json range;
        int slots;
    } cases[] = {
        {"step 0", {{"id", "interval"}, {"Min", 5}, {"Max", 5}, {"Multiple", 0}}, 2},
        {"minimum 0", {{"id", "interval"}, {"Min", 0}, {"Max", 0}, {"Multiple", 1}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadModels(CalendarModels(0, c.range));
        // Started after the models are loaded, so the single warning counted below is the one
        // InitEvent writes.
        engine::LogCapture log;
        calendar->InitEvent();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Slot interval range"), 1);
        // Ends the minimum of one slot per level, which would otherwise hide the 0 of the second
        // row. In the first row the step counts as 1, the interval stays 5, and 10 slots give 2.
        calendar->TrySetFirstLevelMedal();
        EXPECT_EQ(calendar->GetLevelEventSlotCount(10), c.slots);
    }
}

TEST_F(CalendarManagerTest, MissingContentIsLoggedAndGivesEmptyGifts) {
    Json models = CalendarModels();
    models["CalendarRewards"][0]["Milestones"] = {"m1"};
    // Only the special generator is removed, so day 5 has nothing to draw from and gives an empty
    // gift, while day 4 still draws from the normal one.
    models["CalendarRewards"][0].erase("SpecialRandomRewards");
    LoadModels(models);
    engine::LogCapture log;
    calendar->InitEvent();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "fewer than three"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "lack the special generator"), 1);
    OnDay(5);
    EXPECT_TRUE(calendar->GetCalendarReward(5).empty());
    EXPECT_FALSE(calendar->GetCalendarReward(4).empty());
}

TEST_F(CalendarManagerTest, TheEndReportsAFailureOnlyWithoutTheLastGiftAndStartIsReportedOnce) {
    OnDay(1);
    calendar->TryStartEvent();
    // The first call sets EventStarted in the saved state, and the second finds it set and reports
    // nothing.
    calendar->TryStartEvent();
    EXPECT_EQ(recorder.Named("CalendarEventStart").size(), 1u);
    EXPECT_TRUE(calendar->TryGetEventState()->EventStarted);

    for (bool lastClaimed : {true, false}) {
        SCOPED_TRACE(lastClaimed ? "the last gift claimed" : "the last gift open");
        OnDay(3);
        // The first round ends with the event cleared, so each round brings the clock back, runs
        // the event again and sets it up before changing the progress.
        Run(true);
        events->UpdateEvents();
        calendar->InitEvent();
        Progress().IsGiftsClaimed = {true, false, lastClaimed};
        // Drops everything reported during the setup, so the checks below see only what the end of
        // the event reports.
        recorder.events.clear();
        At(kFinish + 3600);
        events->UpdateEvents();
        EXPECT_FALSE(events->HaveFinishedEvents()) << "cleared";
        if (lastClaimed) {
            EXPECT_TRUE(recorder.Named("CalendarEventFailed").empty());
        } else {
            auto failed = recorder.Named("CalendarEventFailed");
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0]->params["key"], "cny");
            EXPECT_EQ(failed[0]->params["step"], 1);
        }
    }
}

}  // namespace
