#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/util/RandomRangeFloat.h"
#include "foundation/util/RandomRangeInt.h"

namespace engine {
class Random;
class Transform;
}  // namespace engine

namespace kinloom {

class OneShotAudioPlayer;

// Fireworks over a finished town while it waits to be claimed: a launch now and then at a random delay, a
// few fireworks per launch around the spawner. Only the first launches of a schedule make sound, so a long
// wait does not go on banging. Its delays run on real time, whatever the game's time scale.
class TownFireworkSpawner : public engine::Component {
public:
    engine::Prefab _fireworkTemplate;
    engine::Ref<engine::Transform> _parentTransform;
    // Half the spread along right (x) and forward (z; up on the flat town), in the spawner's own units.
    engine::Vec3 distance{12, 0, 12};
    float _perFireworkDelay = 0.15f;
    RandomRangeInt _spawnCountRange{1, 1, 1};
    RandomRangeFloat _spawnDelayRange{2, 3};
    engine::Ref<OneShotAudioPlayer> _shootOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _explodeOneShotPlayer;
    float _explodeDelay = 0.95f;
    float _fireworkLifetime = 3;
    int _playAudioCountLimit = 3;
    engine::tween::Tween _tween;

    // Draws from `random`, which must outlive the spawner; the engine's cosmetic stream otherwise.
    void SetRandom(engine::Random& random) { this->random = &random; }

    void StartSchedule(bool withSound);
    void StopSchedule() { _tween.Kill(); }
    void Spawn();
    int PlayAudioCounter() const { return _playAudioCounter; }

    // A spark burst of the town's firework look, made at run time.
    static engine::Prefab DefaultFirework();

private:
    void Schedule();
    void SpawnOne();
    engine::Random& Rng() const;

    engine::Random* random = nullptr;
    int _playAudioCounter = 0;
};

}  // namespace kinloom
