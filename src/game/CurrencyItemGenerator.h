#pragma once
#include <memory>
#include <vector>

#include "game/CurrencyGenData.h"
#include "game/GameItem.h"

namespace kinloom::config {
struct RandomCurrencyAmount;
struct RandomCurrencyGenerator;
}

namespace kinloom {

// A reward table: a fixed entry that always pays, plus at most one additional entry chosen by weight.
class CurrencyItemGenerator {
public:
    CurrencyItemGenerator() = default;
    CurrencyItemGenerator(CurrencyGenData fixed, std::vector<CurrencyGenData> additional)
        : _fixedGenData(std::move(fixed)), _addiGensData(std::move(additional)) {}

    GameItem GenerateCurrencyItem(engine::Random& random) const;
    // -1 for none; a single entry is drawn whatever its weight.
    int GetAddiGenIndex(engine::Random& random) const;
    void SetFixedHardCurrencyRange(int min, int max, int step) { _fixedGenData.SetHardCurrencyRange(min, max, step); }
    // The coin range of the first additional entry named "coin"; nothing when there is none.
    void SetHardCurrencyRange(int min, int max, int step);
    // The table becomes a fixed entry of these amounts only.
    void Override(const std::vector<std::shared_ptr<config::RandomCurrencyAmount>>& amounts);
    // The table becomes the generator's fixed and weighted rewards. Event currency and skins are not carried.
    void Override(const config::RandomCurrencyGenerator& generator);

    const CurrencyGenData& FixedGenData() const { return _fixedGenData; }
    const std::vector<CurrencyGenData>& AddiGensData() const { return _addiGensData; }

    // {"_fixedGenData": {...}, "_addiGensData": [{...}]}, as reward tables are authored.
    static CurrencyItemGenerator FromJson(const engine::Json& j);

private:
    static void Apply(CurrencyGenData& data, const std::vector<std::shared_ptr<config::RandomCurrencyAmount>>& amounts);

    CurrencyGenData _fixedGenData;
    std::vector<CurrencyGenData> _addiGensData;
};

}  // namespace kinloom
