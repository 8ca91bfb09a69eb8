#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class Animator;
class CanvasGroup;
class Particles;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class OneShotAudioPlayer;
class SimpleGameItemView;

// What the event town's two gift panels share (the bar's gift and the finished town's gift): a box that
// opens on a tap with a burst, the gift's items and the buttons that take them.
class CalendarGiftPanel : public engine::Component {
public:
    static constexpr const char* AnimParamIsOpen = "IsOpen";
    static constexpr const char* AnimNameIdle = "Idle";
    enum class State { Unopened = 0, Opened = 1 };

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rewardBarRect;
    engine::Ref<engine::RectTransform> _rewardGroupRect;
    engine::Ref<engine::RectTransform> _rewardBoxRect;
    engine::Ref<engine::Animator> _rewardBoxAnimator;
    engine::Ref<engine::ui::Image> _rewardBoxGlow;
    engine::Ref<engine::ui::Text> _instructionText;
    engine::Ref<engine::ui::Text> _rewardLabel;
    engine::Ref<engine::Particles> _explosion;
    engine::Ref<OneShotAudioPlayer> _giftOpenSound;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Button> _useButton;
    engine::Ref<engine::ui::Button> _laterButton;
    std::vector<engine::Ref<engine::SceneObject>> _specialDecorations;
    std::vector<engine::Ref<engine::SceneObject>> _simpleDecorations;
    std::vector<engine::Ref<SimpleGameItemView>> rewardItems;
    std::vector<engine::Ref<Localizable>> _localizables;

    State CurrentState() const { return _currentState; }
    const std::vector<SimpleGameItem>& Items() const { return _itemRewards; }
    const engine::tween::Sequence& RunningTween() const { return _tween; }

    // The special look or the simple one; nothing unless both are set.
    void SetReward(bool isSpecial);
    // Item i in view i; views without an item are hidden, items without a view are not shown, and an item
    // that no view can show is skipped with a log.
    void SetSimpleGameItem(const std::vector<SimpleGameItem>& items);
    void ImmediateHide();
    void Localize();

    // An item the panel can show: a known kind with something in it.
    static bool CanShow(const SimpleGameItem& item);
    static bool HoldsSkin(const std::vector<SimpleGameItem>& items);
    // What the label says when the box opens: a skin's title, else the first item's name.
    static std::string RewardName(const std::vector<SimpleGameItem>& items);

protected:
    // Ends the running tween, completing it or not, and makes `next` the running one.
    void Replace(engine::tween::Sequence next, bool completeOld);
    void StopTween(bool complete);
    // Input on or off.
    void SetInput(bool on);
    // The instruction text and the glow fade out (0.4 s), on their own.
    void FadeOutHints();
    // "IsOpen", 0.9 s, the burst with the sound (and the label naming the gift, when `nameGift`).
    void AppendBurst(engine::tween::Sequence& s, bool nameGift);
    // The name the label takes when the box opens.
    virtual std::string OpenedGiftName() const { return RewardName(_itemRewards); }
    // A button grows in (0.4 s, out-back).
    void AppendPop(engine::tween::Sequence& s, const engine::Ref<engine::ui::Button>& button);
    // Input off, then the panel fades out.
    engine::tween::Sequence HideSequence(float duration);
    static void SetScale(const engine::Ref<engine::ui::Button>& button, float scale);

    engine::tween::Sequence _tween;
    State _currentState = State::Unopened;
    std::vector<SimpleGameItem> _itemRewards;
};

}  // namespace kinloom
