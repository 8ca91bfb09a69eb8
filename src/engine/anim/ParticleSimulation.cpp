#include "engine/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSimulation::ParticleSimulation(ParticleSettings settings, uint64_t seed)
    : settings_(settings), rng_(seed) {}

float ParticleSimulation::MaxDuration() const {
    return std::max(0.f, settings_.duration) + settings_.lifetime * (1 + std::fabs(settings_.lifetimeJitter));
}

void ParticleSimulation::Play() {
    clock_ = 0;
    emittedThisCycle_ = 0;
    emitting_ = true;
    if (settings_.duration <= 0) {
        Emit(settings_.count);
        emitting_ = settings_.loop;
    }
}

void ParticleSimulation::Emit(int n) {
    const ParticleSettings& s = settings_;
    for (int i = 0; i < n; ++i) {
        Particle p;
        float angle = (s.direction + rng_.Range(-s.spread / 2, s.spread / 2)) * math::Deg2Rad;
        float speed = s.speed * Around(s.speedJitter);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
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
    if (dt < 0) dt = 0;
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
    float period = s.duration > 0 ? s.duration : std::max(s.lifetime, 1e-3f);
    clock_ += dt;
    while (emitting_) {
        float upTo = std::min(clock_, period);
        int due = s.duration > 0 ? std::min(s.count, int(std::floor(s.count * (upTo / period) + 1e-4f))) : 0;
        if (due > emittedThisCycle_) Emit(due - emittedThisCycle_);
        if (clock_ < period) break;
        if (!s.loop) {
            emitting_ = false;
            break;
        }
        clock_ -= period;
        emittedThisCycle_ = 0;
        if (s.duration <= 0) Emit(s.count);
    }
}

}  // namespace engine
