#pragma once
#include <vector>

#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

// Splits a progress bar into n segments: divider k (1 to n - 1) shows at k / n, the other marks hide.
void SetBarSegments(const std::vector<engine::Ref<engine::RectTransform>>& marks, int segmentCount);

}  // namespace kinloom
