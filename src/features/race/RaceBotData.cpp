/*
 * Converts between elapsed seconds and levels done for a simulated racer, and saves and restores
 * its record. Both conversions rely on durations that never decrease.
 */
#include "features/race/RaceBotData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace kinloom {

int RaceBotData::GetLevelProgress(int secondElapsed) const {
    // Searching from the end finds the latest completion reached: with a jump of 2 and durations
    // 30, 70, 120, second 75 stops at index 1 and gives 2 + 1 + 1 = 4.
    for (size_t i = levelCompleteAccDurations.size(); i-- > 0;)
        if (levelCompleteAccDurations[i] <= secondElapsed) return initLevelJump + static_cast<int>(i) + 1;
    return initLevelJump;
}

int RaceBotData::GetProgressDuration(int levelProgress) const {
    if (levelProgress <= initLevelJump || levelCompleteAccDurations.empty()) return 0;
    const int last = static_cast<int>(levelCompleteAccDurations.size()) - 1;
    // The inverse: level 4 with a jump of 2 reads index 1. Levels past the end give the last
    // duration.
    return levelCompleteAccDurations[std::clamp(levelProgress - initLevelJump - 1, 0, last)];
}

engine::Json RaceBotData::ToJson() const {
    // The durations key keeps the spelling of the saved records.
    return {{"bot_id", botId}, {"init_level_jump", initLevelJump}, {"level_comple_acc_durations", levelCompleteAccDurations}};
}

RaceBotData RaceBotData::FromJson(const engine::Json& j) {
    RaceBotData bot;
    bot.botId = engine::json::GetString(j, "bot_id");
    bot.initLevelJump = engine::json::GetInt(j, "init_level_jump");
    for (const auto& v : engine::json::GetArray(j, "level_comple_acc_durations"))
        if (auto seconds = engine::json::TryInt(v)) bot.levelCompleteAccDurations.push_back(*seconds);
    return bot;
}

}  // namespace kinloom
