#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

struct DailyChallengeMilestoneOverride;

// One chest node of the daily-challenge bar: the wins from _startValue to _endValue (both included) fill
// the bar from _startWidth to goalWidth, and the chest shows while it is unclaimed.
class DailyChallengeBarMilestone : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _chestImage;
    engine::Ref<engine::ui::Image> _nodeImage;
    engine::Sprite _nodeInactiveSprite, _nodeActiveSprite;
    engine::Ref<engine::ui::Text> _nodeText;
    int _startValue = 1;
    int _endValue = 1;
    float _startWidth = 0;
    float goalWidth = 0;
    float _addWidth = 0;
    float _entranceDuration = 0.3f;

    void SetNodeActiveSprite(bool value);
    void SetChestImageEnabled(bool value);
    engine::ui::Image* ChestImage() const { return _chestImage.Get(); }
    // The fill for `value` wins within this segment, clamped to it.
    float GetWidth(int value) const;
    // One win less than GetWidth, for a count inside the range.
    float GetAnimFromWidth(int value) const;
    bool IsInRange(int value) const { return _startValue <= value && value <= _endValue; }
    // The remote range, its label and its width per win.
    void OverrideMilestone(const DailyChallengeMilestoneOverride& milestone);
    void SetMinVal(int value);
    // Width per win over the range, and the label.
    void CalculateWidth();
    engine::tween::Tween AnimateEntrance();

private:
    float WidthOf(int steps) const;
};

}  // namespace kinloom
