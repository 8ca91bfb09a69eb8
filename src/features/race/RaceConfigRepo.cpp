/*
 * Reads the race catalogue from JSON, reports settings that would stop or distort a race, and
 * draws the rank rewards. Parsing keeps the default of a missing number and returns the catalogue
 * even when its limits are broken, so callers must check for themselves that a race can be made.
 */
#include "features/race/RaceConfigRepo.h"

#include <nlohmann/json.hpp>

#include <string>

#include "app/LiveOpsModelExtensions.h"
#include "engine/Log.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/config/DataEditor.h"
#include "game/GameItemExtension.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Race";
}  // namespace

std::vector<GameItem> RaceConfigRepo::GetRewards(PaymentType paymentType, engine::Random& random) const {
    std::vector<GameItem> rewards;
    auto general = DataEditor::Economy::General;
    auto remote = general ? general->RaceRewards.Get() : std::vector<std::shared_ptr<config::RandomCurrencyGenerator>>{};
    // The economy configuration's generators replace the catalogue's only when there is exactly
    // one for each. With three here and two there, the catalogue's are used for all ranks, never a
    // mixture.
    if (!remote.empty() && remote.size() == _rewardCurrencyGens.size()) {
        // A null generator still adds an empty bag, so later rewards keep their positions. The
        // payment extras below are not added on this path.
        for (const auto& generator : remote)
            rewards.push_back(generator ? GameItemExtension::ToGameItem(LiveOpsModelExtensions::GenerateCurrencyItems(*generator, -1))
                                        : GameItem());
        return rewards;
    }
    for (const auto& generator : _rewardCurrencyGens) {
        GameItem bag = generator.GenerateCurrencyItem(random);
        // The extra depends on how joining was paid and goes into every bag, whatever its rank;
        // with payment None the bag stays as drawn.
        if (paymentType == PaymentType::Ads) bag.AddHardCurrency(_paymentAdsReward);
        if (paymentType == PaymentType::HardCurrency) bag.AddHardCurrency(_paymentHardCurrencyReward);
        rewards.push_back(std::move(bag));
    }
    return rewards;
}

bool RaceConfigRepo::HasTuningForEveryRacer() const {
    // One participant is the player, who needs no tuning: five participants need at least four.
    // Adding 1 on the left avoids subtracting from an unsigned size.
    return _raceIdConfigs.empty() || _raceBotConfigs.size() + 1 >= _raceIdConfigs.size();
}

// Only logs: errors for what prevents a race, warnings for what play can cope with. Nothing is
// corrected or thrown here.
void RaceConfigRepo::ReportLimits(std::string_view name) const {
    const std::string where = "The race catalogue " + std::string(name);
    if (_raceIdConfigs.size() < 2) engine::Log::Error(kTag, where + " has fewer than two participants; no race can be made");
    if (!HasTuningForEveryRacer())
        engine::Log::Error(kTag, where + " has fewer bot tunings than participants but the player; no race can be made");
    if (_raceLevelCount < 1) engine::Log::Error(kTag, where + " asks for no level; no race can be made");
    // With 10 levels, a head start range reaching 10 is warned about, while one ending at 9
    // passes; RandomInitJumpLevel clamps draws to 9.
    for (size_t i = 0; i < _raceBotConfigs.size(); ++i)
        if (_raceBotConfigs[i]._initJumpRange.MaxValue() >= _raceLevelCount)
            engine::Log::Warning(kTag, where + ": bot tuning " + std::to_string(i) +
                                           "'s head start reaches the level count; its draws are kept below it");
    if (_rewardCurrencyGens.size() < kWinningRanks)
        engine::Log::Warning(kTag, where + " has fewer than three rank rewards; a winning rank may go unpaid");
}

RaceConfigRepo RaceConfigRepo::Parse(std::string_view text, std::string_view name) {
    using namespace engine::json;
    RaceConfigRepo repo;
    auto doc = builtin_config::ParseObject(text, name, kTag, "race catalogue");
    // Text that gives no object yields a catalogue of defaults, returned without the limit report.
    if (!doc) return repo;
    const engine::Json& j = *doc;
    repo._minLevelCompleteNumber = GetInt(j, "_minLevelCompleteNumber", repo._minLevelCompleteNumber);
    repo._raceLevelCount = GetInt(j, "_raceLevelCount", repo._raceLevelCount);
    repo._raceSecondDuration = GetInt(j, "_raceSecondDuration", repo._raceSecondDuration);
    repo._raceJoinableDuration = GetInt(j, "_raceJoinableDuration", repo._raceJoinableDuration);
    repo._raceSecondCooldown = GetInt(j, "_raceSecondCooldown", repo._raceSecondCooldown);
    // In this list and the two below, an element that is not an object is dropped and later ones
    // move up a place, which for the generators shifts the order of the rewards.
    for (const auto& p : GetArray(j, "_raceIdConfigs"))
        if (p.is_object()) repo._raceIdConfigs.push_back({GetString(p, "_raceId"), GetString(p, "_color")});
    for (const auto& b : GetArray(j, "_raceBotConfigs"))
        if (b.is_object()) repo._raceBotConfigs.push_back(RaceBotConfig::FromJson(b));
    for (const auto& g : GetArray(j, "_rewardCurrencyGens"))
        if (g.is_object()) repo._rewardCurrencyGens.push_back(CurrencyItemGenerator::FromJson(g));
    repo._paymentHardCurrencyCost = GetInt(j, "_paymentHardCurrencyCost", repo._paymentHardCurrencyCost);
    repo._paymentHardCurrencyReward = GetInt(j, "_paymentHardCurrencyReward", repo._paymentHardCurrencyReward);
    repo._paymentAdsReward = GetInt(j, "_paymentAdsReward", repo._paymentAdsReward);
    repo.ReportLimits(name);
    return repo;
}

RaceConfigRepo RaceConfigRepo::Load(std::string_view resource) {
    return builtin_config::Load<RaceConfigRepo>(resource, kTag, "no race can be made");
}

}  // namespace kinloom
