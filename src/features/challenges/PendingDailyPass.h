#pragma once
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace kinloom {

class ShopFlags;

// A monthly-pass purchase that has started and not been granted: the product and the month it buys. It is
// kept as a preference, so a purchase the store delivers only after a restart still grants the month it was
// bought for.
struct PendingDailyPass {
    static constexpr const char* kPrefKey = "PrefKey_PendingDailyPass";

    std::string ProductId;
    int MonthYear = 0;  // year * 100 + month

    // Remembers the purchase (replacing an earlier one) and saves the preferences.
    static void Begin(const std::string& productId, const engine::DateTime& month);
    // None when nothing is pending; a stored text that does not parse is logged and ignored.
    static std::optional<PendingDailyPass> Read();
    static void Clear();
    // The month a pass grant gives: its own when it names one (which ends a pending purchase of that month),
    // else the pending purchase's (which ends it); none when neither.
    static std::optional<engine::DateTime> TakeGrantMonth(const std::optional<engine::DateTime>& granted);
    // The old shop's pass item carries the pending month again, so a purchase delivered in this run grants it.
    static void BindTo(ShopFlags& shop);

    engine::DateTime Month() const;
};

}  // namespace kinloom
