#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/assets/AnimationNode.h"
#include "foundation/ui/transitions/Transition.h"

namespace engine {
class CanvasGroup;
class RectTransform;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

class FillObject;

// The loading screen: two halves that slide in from the sides and out again, a bar and a row of person
// icons that fill with the progress, a loading area and a no-internet notice.
class GameLoadingTransition : public Transition {
public:
    // How long SetSize waits for the halves' parent to get a size before the halves take the screen's size.
    static constexpr double MaxSizeWaitSeconds = 2.0;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> loadingText;
    engine::Ref<engine::RectTransform> leftSide, rightSide;
    float showDuration = 0.35f;
    engine::tween::Ease showEase = engine::tween::Ease::OutSine;
    float hidePreDelay = 0.2f;
    float hideDuration = 0.5f;
    engine::tween::Ease hideEase = engine::tween::Ease::InSine;
    // Progress (as time) to the number of person icons shown.
    std::vector<AnimationNode<int>> peopleFillAnim;
    std::vector<engine::Ref<engine::SceneObject>> people;
    engine::Ref<FillObject> fillObject;
    engine::Ref<engine::SceneObject> loadingArea;
    engine::Vec2 leftMin, leftMax, rightMin, rightMax;
    engine::Ref<engine::SceneObject> noInternet;

    void ImmediateShow() override;
    engine::Task<> AnimateShow() override;
    engine::Task<> AnimateHide() override;
    // The halves stay where they are.
    void ImmediateHide() override;
    bool IsActive() override;

    // Progress 0..1 (clamped by the bar; the icons follow the keyframes).
    void SetLoadingBar(float value);
    void SetLoading(bool loading);
    void SetNoInternet(bool active);
    // Measures the halves' parent once per life and gives both halves its size. A second call returns at
    // once, even while the first still waits.
    engine::Task<> SetSize();
    void SetAnchors();
    // The first icons of the shuffled row, as many as the keyframes give for `value`.
    void SetPeople(float value);

    engine::Vec2 ParentSize() const { return parentSize; }
    bool InitSize() const { return _initSize; }

    void DebugAnimateShow() { AnimateShow().Forget(); }
    void DebugAnimateHide() { AnimateHide().Forget(); }

protected:
    // The icons come in a new order each time the screen is made.
    void Awake() override;

private:
    void SetGroup(float alpha, bool on);
    // Both halves to their x positions, together.
    void AppendSlide(engine::tween::Sequence& sequence, float leftX, float rightX, float duration,
                     engine::tween::Ease ease);

    engine::Vec2 parentSize{};
    bool _initSize = false;
};

}  // namespace kinloom
