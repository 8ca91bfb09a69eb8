/*
 * Turns a win count into the fill width of one bar segment and switches that segment's node and
 * chest images. All widths rest on _addWidth, so CalculateWidth has to run after each change of
 * the range or of the start and goal widths.
 */
#include "features/challenges/DailyChallengeBarMilestone.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeMilestoneOverride.h"

namespace kinloom {

namespace tw = engine::tween;

void DailyChallengeBarMilestone::SetNodeActiveSprite(bool value) {
    if (auto* image = _nodeImage.Get()) image->SetSprite(value ? _nodeActiveSprite : _nodeInactiveSprite);
}

void DailyChallengeBarMilestone::SetChestImageEnabled(bool value) {
    if (auto* image = _chestImage.Get()) image->SetEnabled(value);
}

// The inner max keeps the clamp's bounds in order when the range is empty. With wins 4 to 6
// filling 100 to 160, _addWidth is 20, so two steps give 140 and three or more give 160.
float DailyChallengeBarMilestone::WidthOf(int steps) const {
    return _startWidth + _addWidth * static_cast<float>(std::clamp(steps, 0, std::max(0, _endValue - _startValue + 1)));
}

float DailyChallengeBarMilestone::GetWidth(int value) const { return WidthOf(value - _startValue + 1); }

// In a range of 4 to 6, a count of 5 takes one step here and two in GetWidth. Outside the range
// both give the same width, so nothing is left to animate.
float DailyChallengeBarMilestone::GetAnimFromWidth(int value) const { return IsInRange(value) ? WidthOf(value - _startValue) : GetWidth(value); }

void DailyChallengeBarMilestone::OverrideMilestone(const DailyChallengeMilestoneOverride& milestone) {
    _startValue = milestone.Start;
    _endValue = milestone.EndValue;
    CalculateWidth();
}

void DailyChallengeBarMilestone::SetMinVal(int value) {
    _startValue = value;
    CalculateWidth();
}

void DailyChallengeBarMilestone::CalculateWidth() {
    // A range that ends before it starts fills nothing rather than dividing by zero.
    const int steps = _endValue - _startValue + 1;
    _addWidth = steps > 0 ? (goalWidth - _startWidth) / static_cast<float>(steps) : 0;
    if (auto* t = _nodeText.Get()) t->SetText(std::to_string(_endValue));
}

tw::Tween DailyChallengeBarMilestone::AnimateEntrance() {
    // Set at once rather than by the tween, so the node is already collapsed while its turn in a
    // sequence is pending.
    GetTransform().SetLocalScale(0.f);
    return tw::Scale(GetTransform(), 1.f, _entranceDuration).SetEase(tw::Ease::OutBack);
}

}  // namespace kinloom
