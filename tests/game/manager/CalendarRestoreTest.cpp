#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "features/events/GameCalendarManager.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "support/EventSlotPlay.h"

using namespace kinloom;

namespace {

// A calendar purchase the store delivers only at a later start: the first run cannot grant it (its catalogue
// lacks the product), so the store keeps it unconfirmed and hands it over again as a restore.
class CalendarRestoreTest : public RootTest {
protected:
    GameManager& Ready() { return StoreReady(analytics); }
    void BuyUndelivered(const std::string& productId) {
        Behave("store", {{"purchase", {{"script", {"buy"}}}}});
        auto& gm = Ready();
        ShopItemRepo repo = ShopItemRepo::Shipped();
        std::erase_if(repo._shopItems, [&](const ShopItemData& e) { return e.ItemId() == productId; });
        gm.ShopManager()->SetItemRepo(std::move(repo));
        analytics.events.clear();
        gm.InitiateIAPBuy(productId, "calendar_test", [] { ADD_FAILURE() << "the first run cannot grant it"; });
        ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPFail") != nullptr; }));
    }
    // A start that waits for the store and what it delivers.
    GameManager& NextStart() {
        Restart();
        auto& gm = Ready();
        Step(10);
        return gm;
    }
    // Day 1 onwards of the lantern calendar, running since the start of today or from two days on.
    void WriteCalendarConfig(bool running) {
        const auto file = dir / "game_config.json";
        testsupport::WriteFestivalNowConfig(file);
        if (running) return;
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(file));
        for (auto& e : doc["models"]["LiveGameEvent"])
            if (e.value("EventData", "") == "cny") {
                e["StartTime"] = e["StartTime"].get<int64_t>() + 2 * 86400;
                e["EndTime"] = e["EndTime"].get<int64_t>() + 2 * 86400;
            }
        testsupport::WriteFile(file, doc.dump());
    }
    static int Wallet(GameManager& gm) {
        GameCurrencyManager& w = *gm.CurrencyManager();
        return w.HardCurrency() + w.TownCurrency() + w.SolveCurrency() + w.EraserCurrency() + w.EventCurrency();
    }
    RecordingClient analytics;
};

// The shop entries of both calendars give nothing: the restore used to confirm them with that empty reward.
TEST_F(CalendarRestoreTest, TheLanternCalendarRestoredAtTheNextStartOpensEveryDay) {
    WriteCalendarConfig(true);
    ASSERT_NO_FATAL_FAILURE(BuyUndelivered(GameCalendarManager::PremiumProduct));
    EXPECT_FALSE(Root().CalendarManager()->IsPremiumPurchased());

    auto& gm = NextStart();
    EXPECT_TRUE(gm.CalendarManager()->IsPremiumPurchased()) << "the restore pays what the purchase buys";
    for (int day : {1, 2, 25}) EXPECT_EQ(gm.CalendarManager()->GetCalendarDayState(day), CalendarCalDayState::ClaimableFree) << day;

    // Saved with the event record and confirmed: the start after keeps it and nothing comes again.
    engine::LogCapture log;
    auto& after = NextStart();
    EXPECT_TRUE(after.CalendarManager()->IsPremiumPurchased());
    EXPECT_FALSE(log.Contains("[Restore]"));
}

// With no calendar running the delivery has nothing to open: it stays unconfirmed, and the start when the
// calendar runs pays it.
TEST_F(CalendarRestoreTest, ALanternCalendarRestoredBeforeTheCalendarRunsWaitsForIt) {
    WriteCalendarConfig(false);
    ASSERT_NO_FATAL_FAILURE(BuyUndelivered(GameCalendarManager::PremiumProduct));
    {
        engine::LogCapture log;
        auto& gm = NextStart();
        EXPECT_FALSE(gm.CalendarManager()->IsPremiumPurchased());
        EXPECT_TRUE(log.Contains("found no calendar to open"));
        EXPECT_TRUE(log.Contains("stays unconfirmed"));
    }
    WriteCalendarConfig(true);
    auto& gm = NextStart();
    EXPECT_TRUE(gm.CalendarManager()->IsPremiumPurchased());
}

// The advent calendar's purchase marks every day left and pays their gift at once, restored or live.
TEST_F(CalendarRestoreTest, TheAdventCalendarRestoredAtTheNextStartPaysEveryDayLeftOnce) {
    ASSERT_NO_FATAL_FAILURE(BuyUndelivered("com.kinloom.xmas23_calendar"));
    Root().Xmas23Manager()->MarkCalendarDaysClaimed({1, 2});
    const int before = Wallet(Root());

    auto& gm = NextStart();
    EXPECT_TRUE(gm.Xmas23Manager()->IsAllCalendarDayClaimed());
    const int paid = Wallet(gm);
    EXPECT_GT(paid, before) << "the gift of days 3 to 25";

    engine::LogCapture log;
    auto& after = NextStart();
    EXPECT_TRUE(after.Xmas23Manager()->IsAllCalendarDayClaimed());
    EXPECT_EQ(Wallet(after), paid) << "confirmed: paid once";
    EXPECT_FALSE(log.Contains("[Restore]"));
}

}  // namespace
