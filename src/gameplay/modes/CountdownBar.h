#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

// The challenge's time bar with its three stars: the one-star, two-star and three-star zones from left to
// right, separators at their limits, and a fill that shrinks from the right as time runs out. A star shrinks
// away when its zone is left and grows back when time is added.
class CountdownBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _barRectTransform;
    float _barFullWidth = 244;
    engine::Ref<engine::RectTransform> _separator1RectTransform;
    engine::Ref<engine::RectTransform> _separator2RectTransform;
    engine::Ref<engine::RectTransform> _star1RectTransform;
    engine::Ref<engine::RectTransform> _star2RectTransform;
    engine::Ref<engine::RectTransform> _star3RectTransform;
    float _activeDuration = 0.5f;
    float _inactiveDuration = 0.5f;

    // Limits that are not 0 < star3 <= star2 <= star1 are refused by the content check before they get here;
    // a one-star limit of 0 or less is logged and drawn as a full bar with no zones.
    void ResetViewAndState(int star3Duration, int star2Duration, int star1Duration);
    void SetTime(float timeLeft, int intTimeLeft);
    // Stars 1 to 3; any other number is an empty tween.
    engine::tween::Tween AnimateStarActive(int number);
    engine::tween::Tween AnimateStarInactive(int number);

    int ActiveStarCount() const { return _activeStarCount; }
    // The star rule: with used = star1 - intTimeLeft, 3 up to star3, 2 up to star2, 1 below star1, else 0.
    static int StarCount(int star3, int star2, int star1, int intTimeLeft);

    // The bar, 244 wide, its separators and stars, under the builder's open panel.
    static CountdownBar& Build(engine::SceneObject& parent);

private:
    engine::RectTransform* Star(int number) const;

    int _star3MaxDuration = 0;
    int _star2MaxDuration = 0;
    int _star1MaxDuration = 0;
    int _activeStarCount = 0;
};

}  // namespace kinloom
