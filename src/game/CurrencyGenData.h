#pragma once
#include <string>

#include "engine/Json.h"
#include "foundation/util/RandomRangeInt.h"

namespace kinloom {

// One entry of a reward table: a range per currency and a weight among the additional entries.
class CurrencyGenData {
public:
    const std::string& GenName() const { return _genName; }
    float GenWeight() const { return _genWeight; }
    void SetGenName(std::string name) { _genName = std::move(name); }
    void SetWeight(float weight) { _genWeight = weight; }

    void SetHardCurrencyRange(int min, int max, int step) { _hardCurrencyRange = {min, max, step}; }
    void SetTownCurrencyRange(int min, int max, int step) { _townCurrencyRange = {min, max, step}; }
    void SetHintCurrencyRange(int min, int max, int step) { _solveCurrencyRange = {min, max, step}; }
    void SetEraserCurrencyRange(int min, int max, int step) { _eraserCurrencyRange = {min, max, step}; }
    void SetFreezeCurrencyRange(int min, int max, int step) { _freezeCurrencyRange = {min, max, step}; }
    void SetEventCurrencyRange(int min, int max, int step) { _eventCurrencyRange = {min, max, step}; }

    // Fresh draws from `random`.
    int RandomHardCurrency(engine::Random& random) const { return _hardCurrencyRange.Get(random); }
    int RandomTownCurrency(engine::Random& random) const { return _townCurrencyRange.Get(random); }
    int RandomSolveCurrency(engine::Random& random) const { return _solveCurrencyRange.Get(random); }
    int RandomEraserCurrency(engine::Random& random) const { return _eraserCurrencyRange.Get(random); }
    int RandomFreezeCurrency(engine::Random& random) const { return _freezeCurrencyRange.Get(random); }
    int RandomEventCurrency(engine::Random& random) const { return _eventCurrencyRange.Get(random); }

    // Every range back to (0, 0, 1), which always draws 0.
    void Clear();

    // Fields by name, as reward tables are authored; absent fields keep their defaults.
    static CurrencyGenData FromJson(const engine::Json& j);

private:
    static RandomRangeInt Zero() { return {0, 0, 1}; }

    std::string _genName;
    float _genWeight = 100;
    RandomRangeInt _hardCurrencyRange = Zero();
    RandomRangeInt _townCurrencyRange = Zero();
    RandomRangeInt _solveCurrencyRange = Zero();
    RandomRangeInt _eraserCurrencyRange = Zero();
    RandomRangeInt _freezeCurrencyRange = Zero();
    RandomRangeInt _eventCurrencyRange = Zero();
};

}  // namespace kinloom
