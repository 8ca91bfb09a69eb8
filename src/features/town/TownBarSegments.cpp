/*
 * Places divider marks by their horizontal anchors, so they keep their share of the bar at any
 * width.
 */
#include "features/town/TownBarSegments.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace kinloom {

void SetBarSegments(const std::vector<engine::Ref<engine::RectTransform>>& marks, int segmentCount) {
    // Counts below 1 become 1, which hides every mark. With 4 segments, marks 0 to 2 stand at
    // 0.25, 0.5 and 0.75.
    const int n = segmentCount < 1 ? 1 : segmentCount;
    for (size_t i = 0; i < marks.size(); ++i) {
        auto* mark = marks[i].Get();
        if (!mark) continue;
        const int k = static_cast<int>(i) + 1;
        const bool shown = k < n;
        mark->GetSceneObject().SetActive(shown);
        if (!shown) continue;
        const float x = static_cast<float>(k) / static_cast<float>(n);
        mark->SetAnchorMin({x, mark->GetAnchorMin().y});
        mark->SetAnchorMax({x, mark->GetAnchorMax().y});
    }
}

}  // namespace kinloom
