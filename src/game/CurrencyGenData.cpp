/*
 * Resets a reward entry and reads one from JSON. Input that is no object gives a default entry
 * with weight 100 and ranges that draw 0.
 */
#include "game/CurrencyGenData.h"

#include <nlohmann/json.hpp>

namespace kinloom {

// Name and weight are kept; only the ranges are reset.
void CurrencyGenData::Clear() {
    _hardCurrencyRange = _townCurrencyRange = _solveCurrencyRange = Zero();
    _eraserCurrencyRange = _freezeCurrencyRange = _eventCurrencyRange = Zero();
}

CurrencyGenData CurrencyGenData::FromJson(const engine::Json& j) {
    CurrencyGenData data;
    if (!j.is_object()) return data;
    data._genName = engine::json::GetString(j, "_genName");
    data._genWeight = engine::json::GetFloat(j, "_genWeight", data._genWeight);
    auto range = [&](const char* key, RandomRangeInt& field) {
        // Without this test an absent key would overwrite the default (0, 0, 1) with a range read
        // from nothing.
        if (engine::json::Has(j, key)) field = RandomRangeInt::FromJson(engine::json::GetObject(j, key));
    };
    range("_hardCurrencyRange", data._hardCurrencyRange);
    range("_townCurrencyRange", data._townCurrencyRange);
    range("_solveCurrencyRange", data._solveCurrencyRange);
    range("_eraserCurrencyRange", data._eraserCurrencyRange);
    range("_freezeCurrencyRange", data._freezeCurrencyRange);
    range("_eventCurrencyRange", data._eventCurrencyRange);
    return data;
}

}  // namespace kinloom
