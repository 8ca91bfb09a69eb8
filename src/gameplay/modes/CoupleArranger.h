#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Random;
}  // namespace engine

namespace kinloom {

class Person;
class RandomRangeFloat;

// Scatters the cards of a couple level over the playable part of the screen, far enough apart, and retries
// until the couples can be joined one after another without a line crossing a card still on the board.
class CoupleArranger : public engine::Component {
public:
    using Pair = std::pair<engine::Vec3, engine::Vec3>;
    // Layouts tried before the last one is shown as it is.
    static constexpr int kMaxLayoutAttempts = 2000;
    // Tested draws for one position; past them the layout is crowded and its remaining positions are drawn
    // untested. Low enough that a level start never stalls on a board too small for its cards.
    static constexpr int kMaxDrawsPerPosition = 100;
    static constexpr int kMaxSolvePasses = 100;

    // `persons` run male 0, female 0, male 1, ...: persons 2i and 2i + 1 are couple i. The first persons
    // stand on the fixed positions.
    void Arrange(engine::Camera& camera, const std::vector<engine::Ref<Person>>& persons,
                 const std::vector<engine::Vec3>& fixedPositions, engine::Random& random) const;
    // The orthographic size for that many persons.
    float OrthoSizeFor(int personCount) const;
    // Screen width over height, in pixels.
    float GetAspectRatio() const;

    // The fixed positions, then drawn ones until there are `count`. `crowded` (when given) tells whether some
    // position ran out of tested draws.
    static std::vector<engine::Vec3> GetRandomPositions(engine::Random& random, int count, const RandomRangeFloat& xRange,
                                                        const RandomRangeFloat& yRange, float minDistance,
                                                        const std::vector<engine::Vec3>& fixedPositions,
                                                        bool* crowded = nullptr);
    // No existing position closer than `minDistance` in the plane (exactly that distance is allowed).
    static bool IsValidCoordinate(engine::Vec3 newPos, const std::vector<engine::Vec3>& existingPositions,
                                  float minDistance);
    static std::vector<Pair> MakePairPositions(const std::vector<engine::Vec3>& positions);
    // Whether the couples can be joined one by one, each line drawn while the couples not yet joined are still
    // on the board.
    static bool IsPositionsSolvable(const std::vector<Pair>& pairPositions, float lineThickness, float circleRadius);

    float _leftPct = 0, _leftPixel = 0, _rightPct = 0, _rightPixel = 0;
    float _topPct = 0, _topPixel = 0, _bottomPct = 0, _bottomPixel = 0;
    // The bottom margin grows by the banner's strip while it shows (for views docked above the strip).
    bool _clearOfBanner = false;
    std::array<float, 10> _orthoSizes{8.4f, 8.4f, 8.4f, 8.4f, 9.2f, 10.0f, 10.8f, 11.6f, 11.6f, 11.6f};
    float _personRadius = 0.7f;
    float _minPersonDistance = 2.4f;
    float _lineThickness = 0.08f;
};

}  // namespace kinloom
