#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {

struct ParticleSettings {
    bool loop = false;        // emit again every `duration` seconds until stopped
    int count = 20;           // particles per play (per cycle when looping), at most 10,000
    float duration = 0;       // seconds the count is spread over; 0: all at once (a burst)
    float lifetime = 1;       // seconds each particle lives
    float lifetimeJitter = 0; // each lifetime is lifetime * (1 +- jitter)
    float speed = 3;          // units per second at emission
    float speedJitter = 0;    // each speed is speed * (1 +- jitter)
    float direction = 90;     // degrees from +x, counter-clockwise: 90 is up
    float spread = 360;       // degrees of the cone the directions are spread over, centred on `direction`
    float gravity = 0;        // units per second squared, downwards
    float startSize = 0.2f, endSize = 0.2f;  // world units over life
    float startAlpha = 1, endAlpha = 0;      // over life
    float spin = 0;           // degrees per second, alternately either way
    Color color = Color::White();
};

struct Particle {
    Vec2 position;  // relative to the emitter
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float rotation = 0, spin = 0;
    float size = 0, alpha = 1;
};

// The particles of one emitter, stepped by the caller's delta; the same seed gives the same particles.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {}, uint64_t seed = 1);

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    void SetSeed(uint64_t seed) { rng_ = Random(seed); }

    // Starts emitting from the beginning; particles already out live on.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    void Step(float dt);

    bool Emitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool Alive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Particles emitted since construction.
    int EmittedCount() const { return emittedTotal_; }
    // Time from Play() until a one-shot play has no particle left, at the longest.
    float MaxDuration() const;

    static constexpr int kMaxCount = 10000;

private:
    int Count() const;
    float Around(float jitter) { return 1 + rng_.Range(-jitter, jitter); }
    void Emit(int n);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Random rng_;
    float clock_ = 0;
    int emittedThisCycle_ = 0;
    int emittedTotal_ = 0;
    bool emitting_ = false;
};

}  // namespace engine
