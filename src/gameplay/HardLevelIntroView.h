#pragma once
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/GroupView.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

// The banner that opens a hard level: the text rises in, the icon settles with a burst, a pause, then it
// fades. A new show or hide finishes the one running first.
class HardLevelIntroView : public GroupView {
public:
    engine::Ref<engine::RectTransform> _bossImage;
    engine::Ref<engine::RectTransform> _textRectTransform;
    engine::Ref<engine::SceneObject> _particleEffect;
    float _textFromY = -750;
    float _textToY = -136;
    float _textMoveDuration = 0.4f;
    float _iconInitScale = 1.1f;
    float _iconScaleDuration = 0.35f;
    float _postIdleDuration = 1.2f;
    float _fadeInDuration = 0.3f;
    float _fadeOutDuration = 0.3f;

    engine::tween::Sequence AnimateShow();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();

protected:
    // A developer build plays show and then hide on the 0 key.
    void Update() override;

private:
    void SetEffect(bool on);
};

}  // namespace kinloom
