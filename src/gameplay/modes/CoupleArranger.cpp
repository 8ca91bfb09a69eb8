/*
 * Lays out the cards of a couple level and frames them with the camera. Arrange picks a view size
 * from the number of persons, works out the area inside the margins, draws layouts until one is
 * neither crowded nor unsolvable, then moves the persons and finally the camera. The drawing and
 * the solvability test are static helpers that keep no state, and the margins, sizes and distances
 * come from the component's fields.
 */
#include "gameplay/modes/CoupleArranger.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "foundation/ui/LineCircleIntersection.h"
#include "foundation/util/FloatExtension.h"
#include "foundation/util/RandomRangeFloat.h"
#include "level/board/Person.h"
#include "platform/BannerChecker.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

// The row is the number of couples: 8 persons use row 4 and get 9.2, while 30 would be row 15 and
// are held to row 9, 11.6.
float CoupleArranger::OrthoSizeFor(int personCount) const {
    // Past the table's last row the largest size serves.
    const int row = std::clamp(personCount / 2, 0, static_cast<int>(_orthoSizes.size()) - 1);
    return _orthoSizes[static_cast<size_t>(row)];
}

float CoupleArranger::GetAspectRatio() const {
    engine::PixelSize s = GetEngine().Module<engine::RenderSystem>().ScreenSize();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

void CoupleArranger::Arrange(engine::Camera& camera, const std::vector<engine::Ref<Person>>& persons,
                             const std::vector<engine::Vec3>& fixedPositions, engine::Random& random) const {
    const int n = static_cast<int>(persons.size());
    const float size = OrthoSizeFor(n);
    // Margins are worked out in hundredths of a world unit. The orthographic size is half the
    // view's height, so the full height is size * 200. At size 6.4 that is 1280 and k is 1; at 8.4
    // it is 1680 and k is 1.3125, so a pixel margin keeps the same share of the screen at each
    // size.
    const float k = size / 6.4f;
    const float view = size * 200.f;
    const engine::PixelSize screen = GetEngine().Module<engine::RenderSystem>().ScreenSize();
    // The banner's height becomes a share of the screen's height, so it can be added to the
    // percentage margin. The height check also prevents a division by zero.
    const float banner = _clearOfBanner && SafeAreaService::Banner() && screen.height > 0
                             ? BannerChecker::GetBannerHeightPixels() / static_cast<float>(screen.height)
                             : 0;
    // Bottom and top are both measured upwards from the lower edge of the view.
    const float bottom = k * _bottomPixel + view * (_bottomPct + banner);
    const float top = view * (1 - _topPct) - k * _topPixel;
    const float middle = FloatExtension::Lerp(bottom, top, 0.5f);
    camera.SetOrthographicSize(size);

    const float aspect = GetAspectRatio();
    const float halfWidth = ((1 - _leftPct - _rightPct) * view * aspect - k * (_leftPixel + _rightPixel)) / 200.f;
    const float r = _personRadius;
    // The radius is taken off each side so that whole cards fit, not just their centres. At size
    // 8.4, aspect 0.5625 and no margins, halfWidth is 4.725 and x runs from -4.025 to 4.025.
    const RandomRangeFloat xRange(r - halfWidth, halfWidth - r);
    // Subtracting size turns a height above the view's lower edge into a world y for a camera at y
    // 0. Without margins, size 8.4 gives -7.7 to 7.7.
    const RandomRangeFloat yRange(bottom / 100.f + r - size, top / 100.f - r - size);

    std::vector<engine::Vec3> positions;
    for (int attempt = 0; attempt < kMaxLayoutAttempts; ++attempt) {
        bool crowded = false;
        positions = GetRandomPositions(random, n, xRange, yRange, _minPersonDistance, fixedPositions, &crowded);
        // A crowded layout is rejected before the costlier solvability test. When the attempts run
        // out, positions still holds the last layout, so there is always one to use.
        if (!crowded && IsPositionsSolvable(MakePairPositions(positions), _lineThickness, _personRadius)) break;
    }

    engine::Vec3 sum;
    engine::Vec3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 p = positions[static_cast<size_t>(i)];
        // A person that no longer exists is not moved, but its position still counts in the mean
        // and the bounds below.
        if (Person* person = persons[static_cast<size_t>(i)].Get()) person->GetTransform().SetPosition(p);
        sum += p;
        low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
    }
    // Leaves before the division by n; the camera has its new size by now but keeps its position.
    if (n == 0) return;
    // The camera centres the persons in their band only as far as every one of them stays inside it: on a wide
    // screen a lopsided draw would push the outermost card past the edge. A spread wider than the band (fixed
    // positions) is centred as a whole.
    auto centre = [](float mean, float lowest, float highest, float half) {
        // The range of centres that keeps both outermost persons inside. With half 4, lowest -4
        // and highest 2 it is -2 to 0, so a mean of 1 becomes 0. With lowest -5 and highest 5 the
        // range is empty and the midpoint 0 is used.
        const float from = highest - half, to = lowest + half;
        return from <= to ? std::clamp(mean, from, to) : (lowest + highest) / 2;
    };
    const engine::Vec3 mean = sum / static_cast<float>(n);
    const float x = centre(mean.x, low.x, high.x, halfWidth - r);
    const float y = centre(mean.y, low.y, high.y, (top - bottom) / 200.f - r);
    engine::Transform& cam = camera.GetTransform();
    const engine::Vec3 at = cam.GetPosition();
    // The band's middle lies middle / 100 above the view's lower edge, which is size below the
    // camera. Solving for the camera puts y on that middle: at size 8.4 a middle of 840 needs no
    // shift, and 940 lowers the camera by 1 so the cards appear higher.
    cam.SetPosition({x, size + y - middle / 100.f, at.z});
}

std::vector<engine::Vec3> CoupleArranger::GetRandomPositions(engine::Random& random, int count,
                                                             const RandomRangeFloat& xRange,
                                                             const RandomRangeFloat& yRange, float minDistance,
                                                             const std::vector<engine::Vec3>& fixedPositions,
                                                             bool* crowded) {
    // Fixed positions go in first and are not tested against each other, but each tested draw must
    // keep its distance from them.
    std::vector<engine::Vec3> result = fixedPositions;
    bool ranOut = false;
    while (static_cast<int>(result.size()) < count) {
        engine::Vec3 candidate;
        for (int draws = 0;; ++draws) {
            const float x = xRange.Get(random);
            const float y = yRange.Get(random);
            candidate = {x, y, 0};
            // Once one position ran out the layout is lost anyway: the rest are drawn once, untested.
            if (ranOut || IsValidCoordinate(candidate, result, minDistance)) break;
            if (draws + 1 >= kMaxDrawsPerPosition) {
                // Stays set for the rest of the layout, so a board with no room costs one round of
                // failed draws and not one for each remaining card.
                ranOut = true;
                candidate = {xRange.Get(random), yRange.Get(random), 0};
                break;
            }
        }
        result.push_back(candidate);
    }
    if (crowded) *crowded = ranOut;
    return result;
}

bool CoupleArranger::IsValidCoordinate(engine::Vec3 newPos, const std::vector<engine::Vec3>& existingPositions,
                                       float minDistance) {
    for (const engine::Vec3& p : existingPositions) {
        engine::Vec3 d = newPos - p;
        // Depth is left out, so cards at different z still have to stand apart on screen.
        d.z = 0;
        if (d.Length() < minDistance) return false;
    }
    return true;
}

std::vector<CoupleArranger::Pair> CoupleArranger::MakePairPositions(const std::vector<engine::Vec3>& positions) {
    std::vector<Pair> pairs;
    // A last position without a partner is left out: 5 positions give 2 pairs.
    for (size_t i = 0; i + 1 < positions.size(); i += 2) pairs.emplace_back(positions[i], positions[i + 1]);
    return pairs;
}

// Takes away couples greedily. Removing one only clears the way for others, so the order does not
// matter: if some order joins them all, this finds one. No couples at all counts as solvable.
bool CoupleArranger::IsPositionsSolvable(const std::vector<Pair>& pairPositions, float lineThickness,
                                         float circleRadius) {
    const size_t count = pairPositions.size();
    std::vector<bool> solved(count, false);
    size_t solvedCount = 0;
    for (int pass = 0; pass < kMaxSolvePasses; ++pass) {
        const size_t before = solvedCount;
        for (size_t j = 0; j < count; ++j) {
            if (solved[j]) continue;
            const Pair& line = pairPositions[j];
            bool blocked = false;
            for (size_t k = 0; k < count && !blocked; ++k) {
                // The line begins and ends on its own two persons and would always hit them;
                // joined couples are off the board.
                if (k == j || solved[k]) continue;
                for (const engine::Vec3& person : {pairPositions[k].first, pairPositions[k].second}) {
                    if (LineCircleIntersection::DoesLineIntersectCircle(line.first, line.second, lineThickness, person,
                                                                        circleRadius)) {
                        blocked = true;
                        break;
                    }
                }
            }
            if (!blocked) {
                // Takes effect at once, so couples later in the same pass already find this one
                // gone.
                solved[j] = true;
                ++solvedCount;
            }
        }
        if (solvedCount == count) return true;
        // A pass without progress means the remaining couples block one another, and another pass
        // would see the same board. As each pass that goes on joins at least one couple, up to 100
        // couples are settled within the pass limit.
        if (solvedCount == before) return false;
    }
    return false;
}

}  // namespace kinloom
