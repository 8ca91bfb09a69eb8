#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

// One gift stop of the snowman bar: the part counts it covers and the share of the bar they fill.
class Xmas23BarMilestone : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _giftImage;
    engine::Ref<engine::ui::Image> _nodeImage;
    engine::Sprite _nodeInactiveImage;
    engine::Sprite _nodeActiveImage;
    engine::Ref<engine::ui::Text> _nodeText;
    int _startValue = 1;
    int _endValue = 10;
    float _startFillPct = 0;
    float _addFillPct = 0.03f;

    void SetNodeActiveSprite(bool value);
    void SetGiftImageEnabled(bool value);
    bool IsGiftImageEnabled() const;
    bool IsInRange(int value) const { return _startValue <= value && value <= _endValue; }
    engine::ui::Image* GiftImage() const { return _giftImage.Get(); }
    float FullFillPct() const;
    float FillPct(int value) const;

protected:
    void Awake() override;
};

// The filled bar of owned parts under the snowman, with its milestones in order.
class Xmas23Bar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _barImage;
    std::vector<engine::Ref<Xmas23BarMilestone>> _milestones;
    float _barAnimDuration = 0.2f;

    float GetFillPct(int value) const;
    // `giftsClaimed` is the record's list; an index beyond it counts as not claimed.
    void UpdateViewImmediate(int value, const std::vector<bool>& giftsClaimed);
    engine::tween::Tween AnimateBarTo(int value);
    Xmas23BarMilestone* GetBarMilestone(int index) const;
    float FillAmount() const;

protected:
    void OnDestroy() override { _barTween.Kill(); }

private:
    void UpdateNodes(int value);

    engine::tween::Tween _barTween;
};

}  // namespace kinloom
