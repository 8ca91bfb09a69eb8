/*
 * Shows a milestone's number and moves its marker along the bar in proportion.
 */
#include "features/challenges/ProgressMilestone.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace kinloom {

void ProgressMilestone::SetValue(int value, int maxValue, float maxWidth) {
    if (engine::ui::Text* t = text.Get()) t->SetText(std::to_string(value));
    // For example, 5 of 20 on a bar 400 wide lands at 100; without the casts the integer division
    // 5 / 20 would give 0.
    SetAnchor(maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) * maxWidth : 0.f);
}

void ProgressMilestone::SetAnchor(float x) {
    if (engine::RectTransform* rect = GetSceneObject().GetRectTransform())
        rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
}

void ProgressMilestone::SetActive(bool value) { GetSceneObject().SetActive(value); }

}  // namespace kinloom
