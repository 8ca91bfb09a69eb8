#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class DailyChallengeBarMilestone;

// The month's crown bar of the daily challenge: the fill by wins, the count, and a chest node per chest.
class DailyChallengeBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _crownRectTransform;
    float _crownScaleUpValue = 1.25f;
    float _crownScaleUpDuration = 0.2f;
    float _crownScaleNormalDuration = 0.1f;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::RectTransform> _barRectTransform;
    // In order, at least three (the entrance pops nodes 0, 1 and 2).
    std::vector<engine::Ref<DailyChallengeBarMilestone>> _milestones;
    float _barAnimDuration = 0.2f;
    float _entranceBarDuration = 0.3f;

    // The nodes, with the remote milestones applied on the first read that finds them.
    const std::vector<engine::Ref<DailyChallengeBarMilestone>>& Milestones();
    DailyChallengeBarMilestone* GetBarMilestone(int index);
    void SetCountText(int value);
    // `isChestsClaimed` by chest index; a missing flag counts as unclaimed.
    void UpdateViewImmediate(int value, const std::vector<bool>& isChestsClaimed);
    // One win short of `value`, before the newest win is animated.
    void UpdateViewAnimFromImmediate(int value, const std::vector<bool>& isChestsClaimed);
    engine::tween::Sequence AnimateBarEntrance(int value, const std::vector<bool>& isChestsClaimed);
    engine::tween::Sequence AnimateBarTo(int value);
    engine::tween::Sequence AnimateCrownHighlight();

    float GetBarWidth(int value);
    float GetBarAnimFromWidth(int value);
    float BarWidth() const;
    int CountShown() const { return _countShown; }
    bool IsAnimating() const { return _barTween.IsActive(); }

private:
    DailyChallengeBarMilestone* NodeFor(int value);
    void SetWidth(float width);
    void SetNodes(int value, const std::vector<bool>* isChestsClaimed);

    TweenSlot _barTween;
    bool overriden = false;
    int _countShown = 0;
};

}  // namespace kinloom
