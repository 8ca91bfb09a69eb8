/*
 * Keeps volleys of fireworks going: Schedule spawns one, then books itself again after a random
 * delay, and nothing here ends that chain. Spawn spreads a volley over time and SpawnOne places a
 * single firework and books its removal. Delays are unscaled, so the show goes on at any game time
 * scale.
 */
#include "features/town/TownFireworkSpawner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Particles.h"
#include "features/town/TownFireworkSparks.h"
#include "foundation/ui/OneShotAudioPlayer.h"

namespace kinloom {

namespace tw = engine::tween;

engine::Random& TownFireworkSpawner::Rng() const { return random ? *random : engine::Engine::Current().GetCosmeticRandom(); }

void TownFireworkSpawner::StartSchedule(bool withSound) {
    // Starting the counter at its limit mutes the whole run; from 0, the first
    // _playAudioCountLimit volleys are heard.
    _playAudioCounter = withSound ? 0 : _playAudioCountLimit;
    Schedule();
}

void TownFireworkSpawner::Schedule() {
    Spawn();
    // Without this, a second StartSchedule would leave two chains running.
    _tween.Kill();
    _tween = tw::DelayedCall(*this, _spawnDelayRange.Get(Rng()), [this] { Schedule(); }).SetUnscaled();
}

void TownFireworkSpawner::Spawn() {
    if (_playAudioCounter < _playAudioCountLimit) {
        if (auto* shoot = _shootOneShotPlayer.Get()) shoot->PlayOneShot();
        if (_explodeOneShotPlayer.Get())
            tw::DelayedCall(*this, _explodeDelay, [this] {
                // Looked up again, as the player may be gone once the delay is over.
                if (auto* explode = _explodeOneShotPlayer.Get()) explode->PlayOneShot();
            }).SetUnscaled();
        // Counts volleys, not single fireworks.
        ++_playAudioCounter;
    }
    const int count = _spawnCountRange.Get(Rng());
    for (int i = 0; i < count; ++i) {
        // The first goes up at once and the rest follow at even steps: a count of 3 fires at 0, 1
        // and 2 times _perFireworkDelay.
        if (i == 0) SpawnOne();
        else tw::DelayedCall(*this, static_cast<float>(i) * _perFireworkDelay, [this] { SpawnOne(); }).SetUnscaled();
    }
}

void TownFireworkSpawner::SpawnOne() {
    auto* parent = _parentTransform.Get();
    engine::SceneObject* firework = engine::Instantiate(_fireworkTemplate, parent);
    if (!firework) return;
    // Seen by the cameras that see the spawner.
    firework->SetLayer(GetSceneObject().GetLayer());
    // Offsets run to both sides of the spawner, so distance holds half the spread.
    const float right = Rng().Range(-distance.x, distance.x);
    const float forward = Rng().Range(-distance.z, distance.z);
    // The flat town's depth runs up the screen; offsets are in the town's own units.
    firework->GetTransform().SetPosition(GetTransform().TransformPoint(engine::Vec3{right, forward, 0}));
    // Booked on the firework itself, and the Ref is checked because something else may have
    // destroyed it earlier.
    tw::DelayedCall(*firework, _fireworkLifetime, [ref = engine::Ref<engine::SceneObject>(firework)] {
        if (auto* o = ref.Get()) engine::Destroy(*o);
    }).SetUnscaled();
}

engine::Prefab TownFireworkSpawner::DefaultFirework() {
    return engine::Prefab{"TownFirework", [](engine::SceneObject& root) {
                              auto& particles = root.AddComponent<engine::Particles>();
                              auto& s = particles.Settings();
                              // In the town's own units: a burst about a building wide.
                              s.count = 36;
                              // _fireworkLifetime has to outlast the sparks, or the burst is cut
                              // short.
                              s.lifetime = 1.1f;
                              s.lifetimeJitter = 0.3f;
                              s.speed = 280;
                              s.speedJitter = 0.3f;
                              s.gravity = 120;
                              s.startSize = 56;
                              s.endSize = 16;
                              particles.SetSprite(engine::Sprite::Emoji("\u2728"));
                              particles.SetPlayOnAwake(true);
                              // Lets the burst show on an overlay canvas too; with raycasts off it
                              // does not catch taps meant for what lies under it.
                              root.AddComponent<TownFireworkSparks>().SetRaycastTarget(false);
                          },
                          true};
}

}  // namespace kinloom
