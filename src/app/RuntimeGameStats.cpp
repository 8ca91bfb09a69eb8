/*
 * Keeps counters for the level being played, numbers the attempts at each play, and packs the
 * counters into JSON. GetAdditionalData reads the current values without clearing them, so it must
 * be called before Reset.
 */
#include "app/RuntimeGameStats.h"

#include <nlohmann/json.hpp>

#include "app/GameState.h"

namespace kinloom {

// Leaves Attempts and AttemptsByPlay alone: clearing the map would make a retry count as attempt 1
// again.
void RuntimeGameStats::Reset() {
    GameplayData = {};
    BoostersData = {};
    MonetizationData = {};
}

void RuntimeGameStats::IncrementHints() {
    // The total and the booster's own counter rise together: 2 hints and 1 eraser give a total of
    // 3.
    ++BoostersData.BoostersUsed;
    ++BoostersData.HintsUsed;
}

void RuntimeGameStats::IncrementErasers() {
    ++BoostersData.BoostersUsed;
    ++BoostersData.ErasersUsed;
}

void RuntimeGameStats::IncrementFreeze() {
    ++BoostersData.BoostersUsed;
    ++BoostersData.FreezeUsed;
}

int RuntimeGameStats::CountAttempt(const GameState& state) {
    std::string play = std::to_string(static_cast<int>(state.Mode)) + ":";
    // The first identity that is set wins: the day, then the story, then the level key. In mode 1,
    // 5 March 2024 gives 20240000 + 300 + 5, so the key is "1:20240305".
    if (state.DailyChallengeDate) {
        const engine::DateTime& d = *state.DailyChallengeDate;
        play += std::to_string(d.Year() * 10000 + d.Month() * 100 + d.Day());
    } else if (state.StoryLevel) {
        play += std::to_string(state.StoryLevel->StoryNumber());
    } else {
        play += state.LevelData.LevelKey;
    }
    // The map creates an unseen play with 0, so its first launch gives 1.
    return Attempts = ++AttemptsByPlay[play];
}

engine::Json RuntimeGameStats::GetAdditionalData() const {
    engine::Json data = engine::Json::object();
    data[gameplay_data] = {{hearts_count, GameplayData.HeartsCount}};
    data[boosters_data] = {{boosters_used, BoostersData.BoostersUsed},
                           {erasers_used, BoostersData.ErasersUsed},
                           {hints_used, BoostersData.HintsUsed},
                           {freeze_used, BoostersData.FreezeUsed}};
    data[monetization_data] = {{rv_watched, MonetizationData.RVWatched},
                               {inter_watched, MonetizationData.InterWatched},
                               {iap_bought, MonetizationData.IapBought}};
    return data;
}

}  // namespace kinloom
