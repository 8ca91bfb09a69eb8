/*
 * Keeps one started pass purchase as a small JSON text in the preferences, from Begin until Clear.
 * TakeGrantMonth and BindTo both get it through Read, so a record that cannot be read counts as no
 * purchase for either.
 */
#include "features/challenges/PendingDailyPass.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"
#include "game/GameItem.h"
#include "game/ShopFlags.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "DailyPass";

// 202403 splits into year 2024 and month 3 and passes; 202413 fails on its month, and 12 fails
// because its year part is 0.
bool IsMonthYear(int code) { return code / 100 >= 1 && code % 100 >= 1 && code % 100 <= 12; }

}  // namespace

void PendingDailyPass::Begin(const std::string& productId, const engine::DateTime& month) {
    engine::Json j = {{"product_id", productId}, {"month_year", DateTimeExtension::ToMonthYear(month)}};
    auto& prefs = engine::Prefs::Current();
    prefs.SetString(kPrefKey, engine::json::Dump(j));
    // Written out at once, so the record survives a run that ends before the purchase is
    // delivered.
    prefs.Save();
}

std::optional<PendingDailyPass> PendingDailyPass::Read() {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(kPrefKey)) return std::nullopt;
    const std::string text = prefs.GetString(kPrefKey);
    auto j = engine::json::Parse(text);
    std::optional<int> code = j && j->is_object() && j->contains("month_year") ? engine::json::TryInt((*j)["month_year"]) : std::nullopt;
    if (!code || !IsMonthYear(*code)) {
        engine::Log::Error(kTag, "The pending pass purchase \"" + text + "\" cannot be read; it is ignored");
        return std::nullopt;
    }
    return PendingDailyPass{engine::json::GetString(*j, "product_id"), *code};
}

void PendingDailyPass::Clear() {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(kPrefKey)) return;
    prefs.DeleteKey(kPrefKey);
    prefs.Save();
}

std::optional<engine::DateTime> PendingDailyPass::TakeGrantMonth(const std::optional<engine::DateTime>& granted) {
    std::optional<PendingDailyPass> pending = Read();
    if (granted) {
        // A grant for another month leaves the record alone, so the pending purchase can still be
        // granted later.
        if (pending && pending->MonthYear == DateTimeExtension::ToMonthYear(*granted)) Clear();
        return granted;
    }
    if (!pending) return std::nullopt;
    // `pending` is a copy, so its month is still there after the record is gone, and a second call
    // without a month finds nothing.
    Clear();
    return pending->Month();
}

void PendingDailyPass::BindTo(ShopFlags& shop) {
    std::optional<PendingDailyPass> pending = Read();
    if (!pending) return;
    ShopItemData* item = shop.GetShopItemById(pending->ProductId);
    if (!item) return;
    GameItem reward = GameItem::CopyOf(item->FinalReward());
    reward.SetDailyChallengePass(pending->Month());
    shop.OverrideItemFinalReward(pending->ProductId, reward);
}

engine::DateTime PendingDailyPass::Month() const { return IntExtension::MonthYearToDateTime(MonthYear); }

}  // namespace kinloom
