/*
 * Turns item counts into display text. GetCountText tries the item UI's text first, then the
 * configured item's amount format, wrapped in that item's custom format when it has one.
 * GetFormattedCount picks the formatter, which reads the count as a number or as seconds; the
 * month formats ignore it and use the game clock. Template texts go through TryFormat, so a
 * malformed one falls back to the plain number.
 */
#include "liveops/ItemsExtensions.h"

#include <array>

#include "engine/DateTime.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/LanguageHelper.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

bool ItemsExtensions::FormatFailed(std::string_view format, std::string_view result) {
    // The formatter hands a malformed format back unchanged; a sound one with a placeholder or an escaped
    // brace always changes.
    return result == format && format.find_first_of("{}") != std::string_view::npos;
}

std::string ItemsExtensions::GetCountText(const sdk::liveops::ServiceReward::Entry& itemWithAmount,
                                          const config::ItemUI* itemUI) {
    const int count = itemWithAmount.count;
    const std::string plain = std::to_string(count);
    if (itemUI && !itemUI->Text.key.empty()) {
        const std::string text = itemUI->Text.Value();
        // An empty text falls through to the item's own format; a malformed one does not, and ends
        // here with the plain count.
        if (!text.empty()) return TryFormat(text, count).value_or(plain);
    }
    auto item = sdk::liveops::ConfigService::Instance().Models().Get<config::MyItem>(itemWithAmount.itemId);
    if (!item) return plain;
    const std::string formatted = GetFormattedCount(item->AmountFormat, count);
    const std::string custom = item->CustomFormat.key.empty() ? std::string() : item->CustomFormat.Value();
    if (custom.empty()) return formatted;
    // The custom format receives the finished text, not the number: 1500 under K_M_B_T arrives as
    // "1.5K".
    return TryFormat(custom, formatted).value_or(plain);
}

std::string ItemsExtensions::GetFormattedCount(config::AmountFormat amountFormat, int64_t count) {
    switch (amountFormat) {
    case config::AmountFormat::K_M_B_T: return FormatKMBT(count);
    case config::AmountFormat::HOURS_DAYS: return FormatHoursDays(count);
    case config::AmountFormat::CURRENT_MONTH: return FormatCurrentMonth();
    case config::AmountFormat::CURRENT_MONTH_SHORT: return FormatCurrentMonthShort();
    default: return std::to_string(count);
    }
}

std::string ItemsExtensions::FormatKMBT(int64_t count) {
    struct Unit {
        float size;
        int64_t from;
        const char* suffix;
    };
    static constexpr std::array<Unit, 4> kUnits{{{1e3f, 1'000, "K"},
                                                 {1e6f, 1'000'000, "M"},
                                                 {1e9f, 1'000'000'000, "B"},
                                                 {1e12f, 1'000'000'000'000, "T"}}};
    // Counts below 1,000, negatives included, stay plain. This also guarantees that the downward
    // search stops at K at the latest, before the unsigned index could pass zero.
    if (count < kUnits[0].from) return std::to_string(count);
    size_t u = kUnits.size() - 1;
    while (count < kUnits[u].from) --u;
    const float value = static_cast<float>(count);
    std::string text = engine::Format("{0:0.##}", value / kUnits[u].size);
    // 999,999 would read "1000K".
    if (text == "1000" && u + 1 < kUnits.size()) {
        // 999,999 / 1,000 rounds to 1000, so it is divided by 1,000,000 instead and gives "1M". T
        // has no larger unit and keeps "1000T".
        ++u;
        text = engine::Format("{0:0.##}", value / kUnits[u].size);
    }
    return text + kUnits[u].suffix;
}

std::string ItemsExtensions::FormatHoursDays(int64_t seconds) {
    const int64_t hours = seconds / 3600;
    // Units are cut, not rounded: 72 hours 59 minutes still reads "72 Hours", while 73 hours
    // (262,800 s) reads "3 Days".
    if (hours >= 73) {
        const int64_t days = seconds / 86400;
        return std::to_string(days) + (days <= 1 ? " Day" : " Days");
    }
    if (hours >= 1) return std::to_string(hours) + (hours == 1 ? " Hour" : " Hours");
    const int64_t minutes = seconds / 60;
    return std::to_string(minutes) + (minutes <= 1 ? " Minute" : " Minutes");
}

namespace {

std::string LocalizedMonth(bool shortName) {
    const int month = engine::Clock::Game().Now().Month();
    const CultureInfo culture = CultureInfo::For(LanguageHelper::GetSystemLanguage());
    const auto& names = culture.DateNames();
    // Month() counts from 1, the name tables from 0.
    const std::string key = shortName ? culture.ToUpper(names.monthsShort[month - 1]) : names.months[month - 1];
    std::string text = sdk::liveops::ConfigService::Instance().Localize(key);
    static constexpr std::string_view kPrefix = "DEFAULT/";
    // The search resumes at the same position, because the erase moved the rest of the text there.
    for (size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at)) text.erase(at, kPrefix.size());
    return text;
}

}  // namespace

std::string ItemsExtensions::FormatCurrentMonth() { return LocalizedMonth(false); }
std::string ItemsExtensions::FormatCurrentMonthShort() { return LocalizedMonth(true); }

}  // namespace kinloom
