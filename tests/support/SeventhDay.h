#pragma once
#include <gtest/gtest.h>

#include <string>
#include <cstdint>
#include <filesystem>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "foundation/util/DateTimeExtension.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"

namespace testsupport {

// A player past level 1 who claimed six days of the login reward and is back 23 hours after the sixth, with
// rewarded advertisements that always fill and play for a second.
inline void PrepareSeventhDay(const std::filesystem::path& data) {
    const int64_t dayAgo = kinloom::DateTimeExtension::ToEpoch(engine::DateTime::Now()) - 23 * 3600;
    WriteFile(data / engine::Prefs::kFileName,
              engine::Json{{"PrefKey_LevelLinear", 2}, {"PrefKey_DailyReward_ClaimCount", 6},
                           {"PrefKey_DailyReward_LastClaimTimestamp", dayAgo}}
                  .dump());
    WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {"fill": "always", "duration_s": 1}})");
}

inline engine::Json SavedPrefs(const std::filesystem::path& data) { return engine::Json::parse(ReadFile(data / engine::Prefs::kFileName)); }

// What the data folder holds after the seventh day was collected doubled from `before` coins: the seventh claim,
// twice the day's `coins`, and the double's record without a plain collect's.
inline void ExpectSeventhDayDoubled(const std::filesystem::path& data, int before, int coins) {
    const engine::Json prefs = SavedPrefs(data);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(prefs.value("PrefKey_DailyReward_ClaimCount", 0), 7);
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), before + 2 * coins);
    const std::string mobile = ReadFile(data / sdk::EventLog::kFolder / "mobile.jsonl");
    EXPECT_NE(mobile.find(R"("double_daily_reward")"), std::string::npos);
    EXPECT_EQ(mobile.find(R"("collect_daily_reward")"), std::string::npos) << "claimed once, doubled";
}

// Whether the game has loaded a rewarded advertisement, asked of the stand-in: asking the game's ad layer
// would start it, hiding a game that never did.
inline bool RewardedLoaded() {
    for (const auto& unit : sdk::ads::AdMediation::Current().Units())
        if (unit.format == sdk::ads::AdFormat::Rewarded && unit.state == sdk::ads::AdMediation::UnitState::Ready) return true;
    return false;
}

}  // namespace testsupport
