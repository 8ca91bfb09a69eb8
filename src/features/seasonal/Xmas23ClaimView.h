#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/localisation/L10NData.h"
#include "game/GameItem.h"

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

// A snowman milestone's gift: the box flies from the bar into the middle, opens on a tap and shows the
// Christmas skin inside, to use now or keep. It only animates and reports; the builder grants.
class Xmas23ClaimView : public engine::Component {
public:
    static constexpr const char* AnimParamBoxOpen = "IsOpen";
    static constexpr const char* AnimNameBoxIdle = "Idle";
    enum class State { Unopened = 0, Opened = 1 };

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Button> _backgroundButton;
    engine::Ref<engine::ui::Text> _instructionText;
    engine::Ref<engine::RectTransform> _rewardBarRectTransform;
    engine::Ref<engine::RectTransform> _rewardGroupRectTranform;
    engine::Ref<engine::ui::Text> _rewardLabelText;
    engine::Ref<Localizable> _rewardLabelLocalizable;
    std::vector<engine::Ref<engine::SceneObject>> _skinGOs;
    L10NData _xmasFrameL10N{"christmas_event23.frame.title", "Xmas Frame", "UI"};
    L10NData _xmasBackgroundL10N{"christmas_event23.background.title", "Xmas Background", "UI"};
    L10NData _xmasPanelL10N{"christmas_event23.panel.title", "Xmas Panel", "UI"};
    std::vector<engine::Ref<engine::RectTransform>> _rebuildRewardRectTransforms;
    engine::Ref<engine::Particles> _explodeParticle;
    float _canvasFadeDuration = 0.3f;
    float _prepareDuration = 0.5f;
    float _textFadeInDuration = 1;
    float _textFadeOutDuration = 0.4f;
    float _rewardShowDuration = 0.4f;
    engine::Ref<engine::ui::Button> _useButton;
    engine::Ref<engine::ui::Button> _laterButton;
    engine::Ref<engine::ui::Image> _dummyRewardBox;
    engine::Ref<engine::Animator> _rewardBoxAnimator;
    engine::Ref<engine::RectTransform> _refRewardBoxRectTransform;
    engine::Ref<engine::ui::Image> _rewardBoxGlow;
    engine::Ref<OneShotAudioPlayer> _openGiftOneShotPlayer;
    std::vector<engine::Ref<Localizable>> _localizables;

    int RewardIndex = -1;
    GameItem ItemReward;
    engine::Callback<int, GameItem> RequestOpenCallback;
    engine::Callback<GameItem> UseCallback;
    engine::Callback<GameItem> LaterCallback;
    // The kind of a skin id; the old root's skin catalogue when unset.
    std::function<int(const std::string& skinId)> skinKindOf;

    engine::tween::Sequence AnimateShow(int rewardIndex, const GameItem& reward, engine::ui::Image* refImage);
    engine::tween::Sequence AnimateOpen();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();

    State CurrentState() const { return _currentState; }
    // The gift's name as the reveal will show it.
    const std::string& RewardName() const { return _rewardName; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int SkinKind(const std::string& skinId) const;
    void SetInput(bool on);

    State _currentState = State::Unopened;
    std::string _rewardName;
    engine::tween::Sequence _tween;
    engine::Ref<engine::SceneObject> _flyingBox;
};

}  // namespace kinloom
