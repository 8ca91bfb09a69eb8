#pragma once
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Component;
class RectTransform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// How a finished town's reward box comes in: the ribbon swells and settles, the badge flies up, then the
// reward bar opens, input turns on and the tap hint fades in. The home screen's box and the event town's
// box run the same show.
struct TownCompleteTimeline {
    static constexpr const char* AnimParamIsOpen = "IsOpen";
    static constexpr const char* AnimNameIdle = "Idle";

    // The view's pieces; any may be missing.
    struct Parts {
        engine::RectTransform* ribbon = nullptr;
        engine::RectTransform* badge = nullptr;
        engine::RectTransform* rewardBar = nullptr;
        engine::RectTransform* rewardBox = nullptr;
        engine::RectTransform* rewardGroup = nullptr;
        engine::Animator* rewardBoxAnimator = nullptr;
        engine::ui::Image* rewardBoxGlow = nullptr;
        engine::ui::Text* hint = nullptr;
        // Where the badge comes to rest.
        engine::Vec2 badgeRest{};
    };

    engine::Vec3 ribbonUpScale{1.2f, 1.3f, 1};
    float ribbonUpDuration = 0.45f;
    float ribbonUpIdleDuration = 0.15f;
    float ribbonNormalDuration = 0.35f;
    engine::Vec2 badgeFromAnchor{0, -60};
    float badgeAnimDuration = 0.6f;
    float barPreDelay = 0.5f;
    float rewardBarScaleDuration = 0.6f;
    engine::Vec2 rewardBoxInitPos{0, -80};
    float rewardTextFadeDuration = 1;
    float hideDuration = 0.25f;

    // Folds everything away, closes and stills the box and clears the hint, ready for the show.
    void Reset(const Parts& parts) const;
    // The show, owned by `owner`: `begin` runs first (make the view visible), `inputOn` when taps may come.
    engine::tween::Sequence Show(engine::Component& owner, const Parts& parts, std::function<void()> begin,
                                 std::function<void()> inputOn) const;
};

}  // namespace kinloom
