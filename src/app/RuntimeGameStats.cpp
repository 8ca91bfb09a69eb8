#include "app/RuntimeGameStats.h"

#include <nlohmann/json.hpp>

namespace kinloom {

void RuntimeGameStats::Reset() {
    GameplayData = {};
    BoostersData = {};
    MonetizationData = {};
}

void RuntimeGameStats::IncrementHints() {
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
