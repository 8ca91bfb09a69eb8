#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/Math.h"

namespace engine {

// A seeded generator of our own (PCG32) with fixed distributions, so a seed gives the same numbers on every
// machine and compiler. Integer ranges exclude the maximum; float ranges include both ends.
class Random {
public:
    explicit Random(uint64_t seed);
    // Seeded from the clock and the device's entropy.
    Random();
    Random(const Random& other);
    Random& operator=(const Random& other);
    Random(Random&&) noexcept = default;
    Random& operator=(Random&&) noexcept = default;
    ~Random();

    uint32_t NextUInt();
    // In [min, max); min when max <= min.
    int Range(int min, int max);
    int64_t Range64(int64_t min, int64_t max);
    // In [min, max] (either order).
    float Range(float min, float max);
    // In [0, 1], both ends reachable.
    float Value();
    // In [0, 1), double precision.
    double NextDouble();
    // A uniform point inside the unit circle.
    Vec2 InsideUnitCircle();

    // Fisher-Yates with this generator.
    template <class It>
    void Shuffle(It first, It last) {
        auto n = std::distance(first, last);
        for (auto i = n - 1; i > 0; --i) {
            auto j = Range64(0, static_cast<int64_t>(i) + 1);
            using std::swap;
            swap(*(first + i), *(first + j));
        }
    }

    // A second stream from the same seed, for draws that must not shift this one's sequence (the sort keys of
    // the random-key shuffles). Made on first use.
    Random& Keys();

private:
    uint64_t UniformBelow(uint64_t bound);
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    std::unique_ptr<Random> keys_;
};

}  // namespace engine
