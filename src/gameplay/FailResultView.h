#pragma once
#include "engine/Callback.h"
#include "engine/Ref.h"
#include "gameplay/GroupView.h"

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

// The lost-level screen: a lives or time title, retry ("action") and home ("navigation") buttons, an emoji.
class FailResultView : public GroupView {
public:
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Transform> _topRibbon, _timeTopRibbon;
    engine::Ref<engine::Transform> _emoji;
    engine::Ref<engine::Transform> _buttonsParent;
    engine::Ref<engine::ui::Button> _actionButton, _homeButton;
    engine::Ref<engine::SceneObject> _livesTitle, _timeTitle;
    float _showDuration = 0.6f;
    float _hideDuration = 0.6f;
    float _topRibbonDelay = 0.35f;
    float _emojiDuration = 0.65f;
    float _buttonDuration = 0.45f;

    engine::Callback<> ActionButtonCallback;
    engine::Callback<> NavButtonCallback;
    engine::Callback<> PreButtonShowCallback;

    engine::tween::Sequence AnimateShow(bool isShowActionButton, bool isShowNavButton);
    engine::tween::Tween AnimateShowButton();
    engine::tween::Sequence AnimateHide(float delay);
    void ImmediateHide();
    // The time title instead of the lives one; nothing without both.
    void SetTitleShow(bool time);
    bool ButtonsShown() const;

    static FailResultView& Build(engine::SceneObject& canvas);

protected:
    void Start() override;
};

}  // namespace kinloom
