#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/town/TownCompleteTimeline.h"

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
class Town;

// The home screen's reward box of a finished town: a ribbon and badge, the coin reward's bar and a closed box
// that glows. A tap asks for the claim (once); the controller then opens the box and hides the view.
class TownCompleteView : public engine::Component {
public:
    enum class State { Unopened = 0, Opened = 1 };
    static constexpr const char* AnimParamIsOpen = TownCompleteTimeline::AnimParamIsOpen;
    static constexpr const char* AnimNameIdle = TownCompleteTimeline::AnimNameIdle;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::RectTransform> _ribbonRectTransform;
    engine::Ref<engine::RectTransform> _badgeRectTransform;
    engine::Ref<engine::RectTransform> _rewardBarRectTransform;
    engine::Ref<engine::Animator> _rewardBoxAnimator;
    engine::Ref<engine::RectTransform> _rewardBoxRectTransform;
    engine::Ref<engine::ui::Image> _rewardBoxGlow;
    engine::Ref<engine::ui::Text> _rewardBoxInstruction;
    engine::Ref<engine::RectTransform> _rewardGroupRectTranform;
    engine::Ref<engine::ui::Text> _hardCurrencyRewardText;
    engine::Ref<engine::Particles> _explodeParticle;
    TownCompleteTimeline _timeline;
    float _openDelay = 0.9f;
    float _openFadeDuration = 0.4f;
    engine::Ref<OneShotAudioPlayer> _townCompleteOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _openGiftOneShotPlayer;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<Town*> RequestOpenCallback;

    // The whole screen over `parent`, hidden.
    static TownCompleteView& Build(engine::SceneObject& parent);

    engine::tween::Sequence AnimateShow(Town* town, int hardCurrencyReward);
    engine::tween::Sequence AnimateOpenRewardBox();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();
    void OnButtonClicked();

    State CurrentState() const { return _currentState; }
    Town* CurrentTown() const { return _currentTown.Get(); }

protected:
    void Awake() override;

private:
    void SetInput(bool on);
    TownCompleteTimeline::Parts TimelineParts() const;
    engine::tween::Sequence Replace(engine::tween::Sequence s);

    engine::tween::Sequence _tween;
    State _currentState = State::Unopened;
    engine::Ref<Town> _currentTown;
    // Where the badge comes to rest, as the view was laid out.
    engine::Vec2 badgeRestPos{};
};

}  // namespace kinloom
