#include "features/race/RaceBotData.h"

#include <nlohmann/json.hpp>

namespace kinloom {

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
