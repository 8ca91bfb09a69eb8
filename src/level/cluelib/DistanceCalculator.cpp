/*
 * Takes the absolute difference of the two points' x positions, so their order does not matter.
 */
#include "level/cluelib/DistanceCalculator.h"

#include <cmath>

#include "engine/Transform.h"

namespace kinloom {

void DistanceCalculator::CalculateDistance() {
    if (!startPoint || !endPoint) return;
    xDistance = std::abs(endPoint->GetTransform().GetPosition().x - startPoint->GetTransform().GetPosition().x);
}

}  // namespace kinloom
