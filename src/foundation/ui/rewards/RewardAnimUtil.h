#pragma once
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/WeakHandle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace kinloom {

class CurrencyView;
class GameCurrencyManager;
class GameItem;
class OneShotAudioPlayer;
class SpawnEffect;
class SpawnExplodeSpawner;

// Plays the currency effect for a reward bag in two halves: coin and hammer icons burst out first, and fly
// to their counters when the caller says.
class RewardAnimUtil : public engine::Component {
public:
    using Spawns = std::vector<engine::Ref<SpawnEffect>>;
    struct SpawnResult {
        engine::tween::Sequence tween;
        // None when the bag has none of that currency.
        std::optional<Spawns> hardCurrencySpawns, townCurrencySpawns;
    };

    // Each half waits this long before it starts.
    static constexpr float StartDelay = 0.2f;

    engine::Ref<SpawnExplodeSpawner> _hardCurrencyExploder, _townCurrencyExploder;
    engine::Ref<CurrencyView> _hardCurrencyView, _townCurrencyView;
    float _currencySpawnInterval = 0.03f;
    float _maxCurrencySpawnDuration = 1.2f;
    float _currencyFlyInterval = 0.03f;
    float _maxCurrencyFlyDuration = 1;
    engine::Ref<OneShotAudioPlayer> _coinSpawnOneShotPlayer, _coinCollectOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _townCurrencySpawnOneShotPlayer, _townCurrencyCollectOneShotPlayer;

    // The wallet that says how many icons an amount makes; without one no icons fly.
    void SetCurrencyManager(GameCurrencyManager* manager);

    SpawnResult AnimateAndProcessSpawns(const GameItem& itemReward, engine::Transform& spawnHCRefTransform,
                                        engine::Transform& spawnTCRefTransform);
    engine::tween::Sequence AnimateSpawnsFly(const GameItem& itemReward, const std::optional<Spawns>& hcSpawns,
                                             int toHCValue, const std::optional<Spawns>& tcSpawns, int toTCValue);

private:
    engine::WeakHandle<const GameCurrencyManager> _currencyManager;
};

}  // namespace kinloom
