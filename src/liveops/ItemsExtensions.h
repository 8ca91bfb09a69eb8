#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/config/EconomySchema.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

namespace config {
struct ItemUI;
}

// The count texts of items with amounts: price tags, reward lines.
class ItemsExtensions {
public:
    // The item UI's text as a format of the count when it has one, else the item's own amount format (and its
    // custom format around that), else the plain count. A malformed format gives the plain count.
    static std::string GetCountText(const sdk::liveops::ServiceReward::Entry& itemWithAmount, const config::ItemUI* itemUI);
    static std::string GetFormattedCount(config::AmountFormat amountFormat, int64_t count);
    // 1K, 1.25K, 1.23M, 1.5B, 1T: at most two decimals; a value that rounds to 1000 of its unit reads as the
    // next unit.
    static std::string FormatKMBT(int64_t count);
    // "2 Hours", "3 Days", "0 Minute": the largest unit that suits, up to 72 hours before days.
    static std::string FormatHoursDays(int64_t seconds);
    // The game clock's local month, its name looked up in the live-ops texts.
    static std::string FormatCurrentMonth();
    static std::string FormatCurrentMonthShort();

    // The format filled with the arguments, or nothing when the format is malformed.
    template <class... Args>
    static std::optional<std::string> TryFormat(std::string_view format, const Args&... args);

private:
    static bool FormatFailed(std::string_view format, std::string_view result);
};

}  // namespace kinloom

#include "engine/Format.h"

namespace kinloom {

template <class... Args>
std::optional<std::string> ItemsExtensions::TryFormat(std::string_view format, const Args&... args) {
    std::string out = engine::Format(format, args...);
    if (FormatFailed(format, out)) return std::nullopt;
    return out;
}

}  // namespace kinloom
