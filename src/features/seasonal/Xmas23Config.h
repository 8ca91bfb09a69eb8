#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "features/seasonal/SnowmanRepo.h"
#include "foundation/util/RandomRangeInt.h"
#include "game/CurrencyItemGenerator.h"
#include "game/GameItem.h"

namespace kinloom {

// The Christmas event's authored data ("Config/xmas23_config.json"): its window, the snowman catalogue and
// prices, the milestone gifts, the calendar's reward tables and the level slots per candy-cane slot.
struct Xmas23Config {
    static constexpr const char* kResource = "Config/xmas23_config.json";

    // Why the data was refused; empty when it can run. A refused configuration keeps the event off.
    std::string problem = "not loaded";
    bool IsUsable() const { return problem.empty(); }

    int year = 2023;
    int startDay = 1;
    int duration = 33;
    RandomRangeInt slotIntervalRange{8, 10, 1};
    SnowmanRepo snowmanRepo;
    std::vector<int> giftMilestones{10, 20, 30};
    std::vector<GameItem> giftRewards;
    CurrencyItemGenerator normalCalendarRewardGenerator;
    CurrencyItemGenerator day24CalendarRewardGenerator;
    CurrencyItemGenerator day25CalendarRewardGenerator;

    // Refuses (with a log) an empty price list, a part without an id, of no kind or with an id seen before,
    // and fewer gifts than milestones.
    static Xmas23Config Parse(std::string_view text, std::string_view name);
    static Xmas23Config Load(std::string_view resource = kResource);
};

}  // namespace kinloom
