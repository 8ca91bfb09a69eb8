#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "features/race/RaceBotConfig.h"
#include "game/CurrencyItemGenerator.h"
#include "game/GameItem.h"
#include "game/PaymentType.h"

namespace engine {
class Random;
}

namespace kinloom {

// The race catalogue: when a race unlocks, how long it runs and rests, its level count, the participants,
// one bot tuning per participant but the player's (by position), a reward generator per rank and the coin
// price and bonuses. Authored in "Config/race_config".
class RaceConfigRepo {
public:
    static constexpr const char* RACE_CONFIG = "Config/race_config";

    struct RaceIdConfig {
        std::string _raceId;
        // The participant's tint, "#RRGGBB".
        std::string _color;
    };

    int _minLevelCompleteNumber = 10;
    int _raceLevelCount = 17;
    int _raceSecondDuration = 18'000;
    int _raceJoinableDuration = 1'800;
    int _raceSecondCooldown = 64'800;
    std::vector<RaceIdConfig> _raceIdConfigs;
    std::vector<RaceBotConfig> _raceBotConfigs;
    std::vector<CurrencyItemGenerator> _rewardCurrencyGens;
    int _paymentHardCurrencyCost = 50;
    int _paymentHardCurrencyReward = 50;
    int _paymentAdsReward = 50;

    // The rank rewards: the remote generators when there are as many as local ones, else the local ones
    // with the bonus coins of a coin or advertisement race.
    std::vector<GameItem> GetRewards(PaymentType paymentType, engine::Random& random) const;
    // Ranks 1 to 3 count as a win and are paid.
    static constexpr size_t kWinningRanks = 3;

    // Tuning i goes to the i-th participant after the player is taken out, so every one needs its own.
    bool HasTuningForEveryRacer() const;

    // Missing keys keep their defaults; text that is not a JSON object gives the defaults and an error. A
    // catalogue past the limits a race needs is logged.
    static RaceConfigRepo Parse(std::string_view text, std::string_view name);
    static RaceConfigRepo Load(std::string_view resource = RACE_CONFIG);

private:
    void ReportLimits(std::string_view name) const;
};

}  // namespace kinloom
