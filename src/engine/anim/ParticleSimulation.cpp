/*
 * Steps one emitter's particles by the caller's delta. Play() resets the cycle and, with no
 * duration, emits the whole burst at once. Each Step() moves, fades and removes the particles
 * already out, and only then emits new ones, so a new particle keeps age 0 until the next step.
 * clock_ and emittedThisCycle_ track the current cycle and are reset together.
 */
#include "engine/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSimulation::ParticleSimulation(ParticleSettings settings, uint64_t seed)
    : settings_(settings), rng_(seed) {}

float ParticleSimulation::MaxDuration() const {
    // Duration 2, lifetime 1 and jitter 0.5 give 2 + 1 * 1.5 = 3.5 seconds.
    return std::max(0.f, settings_.duration) + settings_.lifetime * (1 + std::fabs(settings_.lifetimeJitter));
}

int ParticleSimulation::Count() const { return std::clamp(settings_.count, 0, kMaxCount); }

void ParticleSimulation::Play() {
    clock_ = 0;
    emittedThisCycle_ = 0;
    emitting_ = true;
    // Written as a negation so that a NaN duration also counts as a burst.
    if (!(settings_.duration > 0)) {
        Emit(Count());
        emitting_ = settings_.loop;
    }
}

void ParticleSimulation::Emit(int n) {
    const ParticleSettings& s = settings_;
    for (int i = 0; i < n; ++i) {
        Particle p;
        // The random draws go angle, speed, lifetime, spin; reordering them changes what a given
        // seed produces.
        float angle = (s.direction + rng_.Range(-s.spread / 2, s.spread / 2)) * math::Deg2Rad;
        float speed = s.speed * Around(s.speedJitter);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps Step() from dividing by a zero lifetime.
        p.lifetime = std::max(1e-3f, s.lifetime * Around(s.lifetimeJitter));
        p.spin = (emittedTotal_ % 2 ? -s.spin : s.spin) * Around(0.5f);
        p.size = s.startSize;
        p.alpha = s.startAlpha;
        particles_.push_back(p);
        ++emittedTotal_;
    }
    emittedThisCycle_ += n;
}

void ParticleSimulation::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    const ParticleSettings& s = settings_;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= s.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        float t = math::Clamp01(p.age / p.lifetime);
        p.size = math::Lerp(s.startSize, s.endSize, t);
        p.alpha = math::Lerp(s.startAlpha, s.endAlpha, t);
    }
    // A small slack: n frames of 1/n s add up to a hair under a second in floats.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-5f; });

    if (!emitting_) return;
    const bool spread = s.duration > 0;
    float period = spread ? s.duration : s.lifetime;
    if (!(period >= 1e-3f)) period = 1e-3f;  // NaN too
    const int count = Count();
    clock_ += dt;
    // A long stall emits at most a couple of cycles, not all it missed.
    if (clock_ > 3 * period) clock_ = std::fmod(clock_, period) + period;
    while (emitting_) {
        float upTo = std::min(clock_, period);
        // Count 20 over 2 seconds at clock 0.5 gives 5 due, less those already out. Looping bursts
        // keep 0 here and emit at the wrap below.
        int due = spread ? std::min(count, int(std::floor(count * (upTo / period) + 1e-4f))) : 0;
        if (due > emittedThisCycle_) Emit(due - emittedThisCycle_);
        if (clock_ < period) break;
        if (!s.loop) {
            emitting_ = false;
            break;
        }
        clock_ -= period;
        emittedThisCycle_ = 0;
        if (!spread) Emit(count);
    }
}

}  // namespace engine
