#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Particles;
class SceneObject;
class Component;
namespace ui {
class Button;
class ViewBuilder;
}
}  // namespace engine

namespace kinloom {

// The look the small popups share: a dimmed backdrop, a cream card on a soft shadow, a title, rounded
// buttons in the game's green.
struct PopupLook {
    static constexpr engine::Color Card{1.0f, 0.976f, 0.94f, 1};
    static constexpr engine::Color Ink{0.23f, 0.2f, 0.32f, 1};
    static constexpr engine::Color Accent{0.33f, 0.72f, 0.45f, 1};
    static constexpr engine::Color Dim{0.1f, 0.08f, 0.16f, 0.55f};
    static constexpr engine::Color Mark{0.98f, 0.76f, 0.2f, 1};
    // The rounded outline of a card, and of the smaller bands, ribbons and chips laid on one.
    static constexpr const char* CardShape = "shape/rounded?r=40";
    static constexpr const char* BandShape = "shape/rounded?r=24";

    // A soft shadow behind the builder's container, reaching `blur` past its edges and dropped a little.
    static void Shadow(engine::ui::ViewBuilder& b, float blur);
    // Fills the builder's root with the popup, dims what is behind ("Backdrop") and opens a card ("Content") of `size` in its middle, with its
    // shadow. The content's rect, for the view to bind.
    static engine::RectTransform& OpenCard(engine::ui::ViewBuilder& b, engine::Vec2 size);

    // A popup's group: its fade, owned by `owner`, and its input switch (interaction and ray catching).
    static engine::tween::Tween FadeGroup(engine::Component& owner, engine::Ref<engine::CanvasGroup> group, float alpha,
                                          float duration);
    static void SetInput(const engine::Ref<engine::CanvasGroup>& group, bool on);

    // The old popups' timings of their entrance.
    struct Entrance {
        float fadeDuration = 0.3f;
        engine::Vec2 from{0, -150};
        engine::Vec2 to{0, 20};
        float moveDuration = 0.7f;
        float moveEaseMult = 2;
        float scaleDuration = 0.6f;
        float scaleEaseMult = 2;
    };
    // The old popups' entrance: `panel` is placed at `from` with scale 0; then input on, the group fades in
    // (linear) while the panel moves to `to` and scales to 1, both easing out-back. Callers append to it.
    static engine::tween::Sequence Enter(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group,
                                         engine::RectTransform* panel, const Entrance& timings);
    // Input off at once, then the group fades out.
    static engine::tween::Sequence Exit(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group, float duration);
    // Input off and the group transparent, at once.
    static void HideNow(const engine::Ref<engine::CanvasGroup>& group);
    // Stretches the builder's root over its parent with a group of its own and dims it with a backdrop that
    // is one big button: the claim screens that open on a tap anywhere.
    static void TapScreen(engine::ui::ViewBuilder& b, engine::Ref<engine::CanvasGroup>& group, engine::Ref<engine::ui::Button>& button);
    // A one-shot burst of sparkles under `parent` at `position`: the claim screens' box opening.
    static engine::Particles& SparkBurst(engine::SceneObject& parent, engine::Vec2 position, int count, float speed, uint64_t seed);
};

// The old popups' entrance timings under the field names their scenes set; a popup takes them as a base.
struct PopupEntranceTimings {
    float _parentCanvasShowDuration = PopupLook::Entrance{}.fadeDuration;
    engine::Vec2 _popupFromPos = PopupLook::Entrance{}.from;
    engine::Vec2 _popupToPos = PopupLook::Entrance{}.to;
    float _popupMoveDuration = PopupLook::Entrance{}.moveDuration;
    float _popupMoveEaseMult = PopupLook::Entrance{}.moveEaseMult;
    float _popupScaleUpDuration = PopupLook::Entrance{}.scaleDuration;
    float _popupScaleEaseMult = PopupLook::Entrance{}.scaleEaseMult;

    PopupLook::Entrance EntranceTimings() const {
        return {_parentCanvasShowDuration, _popupFromPos, _popupToPos, _popupMoveDuration, _popupMoveEaseMult,
                _popupScaleUpDuration, _popupScaleEaseMult};
    }
};

// The same, with the fade out of the popups that keep their own.
struct PopupShowHideTimings : PopupEntranceTimings {
    float _hideDuration = 0.45f;
};

}  // namespace kinloom
