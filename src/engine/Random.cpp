/*
 * Turns one seed into a repeatable stream of numbers and shapes it into ranges, fractions and
 * points. Construction spreads the seed over the two words of state, and NextUInt then advances
 * them. The other draws are built on NextUInt, so one draw more or less shifts all later results.
 */
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t DeviceSeed() {
    uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device rd;
        s ^= (static_cast<uint64_t>(rd()) << 32) | rd();
    } catch (...) {
    }
    return s;
}

}  // namespace

Random::Random(uint64_t seed) : seed_(seed) {
    uint64_t x = seed;
    // The increment must be odd for the generator to run through its full period.
    inc_ = SplitMix(x) | 1u;
    state_ = SplitMix(x);
    NextUInt();
}

Random::Random() : Random(DeviceSeed()) {}

// The copy gets its own key stream at the same position, so neither generator moves the other
// afterwards.
Random::Random(const Random& other)
    : seed_(other.seed_),
      state_(other.state_),
      inc_(other.inc_),
      keys_(other.keys_ ? std::make_unique<Random>(*other.keys_) : nullptr) {}

Random& Random::operator=(const Random& other) {
    if (this != &other) *this = Random(other);
    return *this;
}

Random::~Random() = default;

Random& Random::Keys() {
    // Starts from the seed, not the current state, so it does not matter how many numbers were
    // drawn before.
    if (!keys_) keys_ = std::make_unique<Random>(seed_);
    return *keys_;
}

uint32_t Random::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// The bound must not be 0; Range64 ensures it. The limit is a multiple of the bound: for 10, the
// top draws that would favour low remainders are drawn again.
uint64_t Random::UniformBelow(uint64_t bound) {
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        uint64_t r = (static_cast<uint64_t>(NextUInt()) << 32) | NextUInt();
        if (r < limit) return r % bound;
    }
}

int64_t Random::Range64(int64_t min, int64_t max) {
    if (max <= min) return min;
    // Unsigned subtraction holds even the span from INT64_MIN to INT64_MAX, which would overflow
    // as signed. For -2 and 3 the span is 5, giving -2 to 2.
    uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    return static_cast<int64_t>(static_cast<uint64_t>(min) + UniformBelow(span));
}

int Random::Range(int min, int max) { return static_cast<int>(Range64(min, max)); }

// The upper 24 bits run from 0 to 16777215, so the division reaches both 0 and 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

float Random::Range(float min, float max) {
    float t = Value();
    float v = min + (max - min) * t;
    // Rounding may step just past an end.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

double Random::NextDouble() {
    uint64_t r = (static_cast<uint64_t>(NextUInt()) << 32) | NextUInt();
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace engine
