#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// The level records the daily challenges play, one a date: the list cycles from 1 January, so every date has a
// level while it holds one. Read from "Config/daily_challenge_levels".
struct DailyChallengeLevelList {
    static constexpr const char* DAILY_CHALLENGE_LEVELS = "Config/daily_challenge_levels";

    std::vector<std::string> Levels;

    // A text that does not parse gives no level, with an error naming `name`; entries that are not level keys
    // are logged and left out.
    static DailyChallengeLevelList Parse(std::string_view text, std::string_view name);
    // Read on first use and kept for the run.
    static const DailyChallengeLevelList& Shipped();
};

}  // namespace kinloom
