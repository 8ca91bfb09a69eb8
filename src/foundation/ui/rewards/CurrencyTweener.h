#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace kinloom {

class CurrencyView;
class OneShotAudioPlayer;
class SpawnEffect;
class SpawnExplodeSpawner;

// The sequences of the currency effect: icons pop out of a point, burst on a ring, fly to the counter, and
// the counter counts up from the first arrival. The sounds may be absent. The sequences belong to the
// spawner, so they end with it.
class CurrencyTweener {
public:
    static constexpr float currencySpawnInterval = 0.05f;
    static constexpr float maxCurrencySpawnDuration = 1.5f;

    // `interval` between spawns, or `maxSpan` / count when the whole stagger would last longer.
    static float SpawnInterval(int count, float interval, float maxSpan);

    // With the default interval and no extra callback.
    static engine::tween::Sequence AnimateCurrency(SpawnExplodeSpawner& spawner, int spawnCount,
                                                   engine::Transform& spawnRef, CurrencyView& currencyView,
                                                   int toValue, OneShotAudioPlayer* spawnOneShotPlayer,
                                                   OneShotAudioPlayer* collectOneShotPlayer);
    // All icons start together, each waiting i x spawnInterval; `optionalAddCallback` (typically adding the
    // currency) and the count run when the first icon arrives.
    static engine::tween::Sequence AnimateCurrency(SpawnExplodeSpawner& spawner, int spawnCount, float spawnInterval,
                                                   engine::Transform& spawnRef, CurrencyView& currencyView,
                                                   int toValue, OneShotAudioPlayer* spawnOneShotPlayer,
                                                   OneShotAudioPlayer* collectOneShotPlayer,
                                                   std::function<void()> optionalAddCallback = {});
    // Spawns and bursts icons at the reference's position without flying them.
    static std::pair<engine::tween::Sequence, std::vector<engine::Ref<SpawnEffect>>> AnimateSpawnCurrency(
        int spawnCount, float spawnInterval, SpawnExplodeSpawner& exploder, engine::Transform& spawnRefTransform,
        OneShotAudioPlayer* spawnOneShotPlayer);
    // Flies burst icons to a position, each i x flyInterval later than the first; counts from the first arrival.
    static engine::tween::Sequence AnimateFlySpawns(engine::Vec3 spawnToPos,
                                                    const std::vector<engine::Ref<SpawnEffect>>& spawns,
                                                    float flyInterval, CurrencyView& currencyView,
                                                    int toCurrencyValue, OneShotAudioPlayer* collectOneShotPlayer);
};

}  // namespace kinloom
