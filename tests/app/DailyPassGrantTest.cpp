/*
 * Grants a daily pass through the wallet and checks which month receives it, using the month set
 * for this run's purchase and the one stored as pending by an earlier run. A second test feeds
 * unreadable pending records and expects a log line and no pass.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "features/challenges/PendingDailyPass.h"
#include "game/GameItem.h"
#include "WalletServicesFixture.h"

using namespace kinloom;
using engine::DateTime;

namespace {

// A pass grant of the lobby: the month comes from this run's purchase, else from the one left pending.
TEST_F(WalletServicesTest, APassGrantIsTheMonthItsPurchaseWasForEvenAfterARestart) {
    struct Case {
        const char* name;
        std::optional<DateTime> pending;  // left by an earlier run
        std::optional<DateTime> buying;   // this run's purchase
        std::optional<DateTime> owned;    // the month that gets the pass
        bool pendingAfter;
    };
    const DateTime march(2026, 3, 1), may(2026, 5, 1);
    // The pending record is cleared only when its own month is granted. In the third case May is
    // granted, so the pending March stays for a later delivery.
    const Case cases[] = {
        {"delivered at the next start", march, std::nullopt, march, false},
        {"bought in this run", march, march, march, false},
        {"this run's month wins", march, may, may, true},
        {"nothing being bought", std::nullopt, std::nullopt, std::nullopt, false},
    };
    StartWith(Config());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One started service is used for the whole table, so passes, the pending record and the
        // buying month are set afresh for each case.
        for (const DateTime& m : {march, may}) daily.SetHasPass(m, false);
        PendingDailyPass::Clear();
        if (c.pending) PendingDailyPass::Begin("kinloom.daily_pass", *c.pending);
        RuntimeData::SetBuyingPassMonth(c.buying);
        engine::LogCapture log;
        currency.AddCurrency(SimpleGameItem(GameItemType::DailyPass, 1));
        // An empty owned equals neither month, so the last case expects no pass at all.
        for (const DateTime& m : {march, may}) EXPECT_EQ(daily.IsIAPPassBought(m), c.owned == m) << m.Month();
        EXPECT_EQ(OnDisk().HasKey(PendingDailyPass::kPrefKey), c.pendingAfter) << "cleared at its grant, on disk too";
        if (!c.owned) {
            EXPECT_TRUE(log.Contains("names no month grants nothing"));
        }
    }
    // The buying month is static and outlives this test.
    RuntimeData::SetBuyingPassMonth(std::nullopt);
}

TEST_F(WalletServicesTest, APendingPassThatDoesNotParseIsLoggedAndIgnored) {
    StartWith(Config());
    // In turn: broken JSON, no month at all, a thirteenth month, and a month given as text instead
    // of a number.
    for (const char* text : {"{broken", R"({"product_id":"kinloom.daily_pass"})", R"({"month_year":202613})", R"({"month_year":"202603"})"}) {
        SCOPED_TRACE(text);
        Prefs().SetString(PendingDailyPass::kPrefKey, text);
        engine::LogCapture log;
        EXPECT_FALSE(PendingDailyPass::Read().has_value());
        currency.AddCurrency(SimpleGameItem(GameItemType::DailyPass, 1));
        EXPECT_TRUE(log.Contains("cannot be read; it is ignored"));
        EXPECT_FALSE(daily.IsIAPPassBought(DateTime(2026, 3, 1)));
    }
}

}  // namespace
