#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class FillObject;

// One gift of the event town's build bar: the segment of progress values it covers, its fill, its node and
// its gift image.
class CalendarBarMilestone : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _giftImage;
    engine::Ref<engine::ui::Image> _nodeImage;
    engine::Sprite _nodeInactiveSprite, _nodeActiveSprite;
    bool _hasNodeSprites = false;
    engine::Ref<engine::ui::Text> _nodeText;
    int _startValue = 0;
    int _endValue = 0;
    float _startFillPct = 0;
    float _addFillPct = 0;

    const engine::Ref<engine::ui::Image>& GiftImage() const { return _giftImage; }
    int StartValue() const { return _startValue; }
    int EndValue() const { return _endValue; }
    float StartFillPct() const { return _startFillPct; }
    float AddFillPct() const { return _addFillPct; }

    // Nothing unless both node sprites are set.
    void SetNodeActiveSprite(bool active);
    void SetGiftImageEnabled(bool enabled);
    float GetFillPct(int value) const;
    bool IsInRange(int value) const { return _startValue <= value && value <= _endValue; }

protected:
    void Start() override;
};

// The event town's build bar with its gift milestones, driven by the town screen.
class CalendarBar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _barImage;
    engine::Ref<FillObject> _fillObject;
    std::vector<engine::Ref<CalendarBarMilestone>> _milestones;
    float _barAnimDuration = 0.2f;

    // Stops the bar's animation; fill, nodes and gift images for `value` at once (a gift shows unless its
    // entry of `isGiftsClaimed` is true; one without an entry shows).
    void UpdateViewImmediate(int value, const std::vector<bool>& isGiftsClaimed);
    // The fill to `value`'s, then the nodes; it becomes the bar's running animation.
    engine::tween::Tween AnimateBarTo(int value);
    CalendarBarMilestone* GetBarMilestone(int index) const;
    size_t MilestoneCount() const { return _milestones.size(); }
    float GetFillPct(int value) const;
    void SetFillAmount(float fill);
    float GetCurrentFill() const;
    // Linear, to `end` clamped to 0..1.
    engine::tween::Tween DOFill(float end, float duration);

    // Logged when the bar has fewer gifts than the rewards have.
    bool CheckMilestones(size_t rewardCount) const;

    // One gift's segment of the drawn bar.
    struct Segment {
        int start = 0;
        int end = 0;
        float startFill = 0;
        float addFill = 0;
    };
    // A drawn bar across the top of `root` (a UI object of the town screen), its gifts spread along it.
    static CalendarBar& BuildInto(engine::SceneObject& root, const std::vector<Segment>& segments);

private:
    void SetNodes(int value);
    engine::tween::Tween _barTween;
};

}  // namespace kinloom
