/*
 * Builds linear tweens for a group's alpha, a graphic's alpha or colour, and an image's fill
 * amount. Each tween reads and writes its target through a Ref captured by value, so its lambdas
 * never hold the caller's reference. No handle is kept here: the caller stores the returned tween
 * or gives it another owner.
 */
#include "foundation/ui/FadeTweens.h"

#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Tween FadeTweens::GroupAlpha(engine::CanvasGroup& group, float alpha, float duration) {
    engine::Ref<engine::CanvasGroup> ref = group;
    auto t = tw::To<float>(
        group, [ref] { return ref ? ref->GetAlpha() : 0.f; },
        [ref](float a) {
            // When the ref no longer resolves, the step writes nothing, and the getter above
            // reports 0 instead of reading the group.
            if (auto* g = ref.Get()) g->SetAlpha(a);
        },
        alpha, duration);
    t.SetEase(tw::Ease::Linear);
    return t;
}

tw::Tween FadeTweens::GraphicAlpha(engine::Graphic& graphic, float alpha, float duration) {
    engine::Ref<engine::Graphic> ref = graphic;
    auto t = tw::Alpha(
        graphic, [ref] { return ref ? ref->GetColor() : engine::Color::Clear(); },
        [ref](engine::Color c) {
            if (auto* g = ref.Get()) g->SetColor(c);
        },
        alpha, duration);
    t.SetEase(tw::Ease::Linear);
    return t;
}

tw::Tween FadeTweens::GraphicColor(engine::Component& owner, engine::Graphic& graphic, engine::Color color, float duration) {
    engine::Ref<engine::Graphic> ref = graphic;
    // The tween belongs to `owner`, not to the graphic, so one component can end its colour
    // changes on several graphics together.
    auto t = tw::To<engine::Color>(
        owner, [ref] { return ref ? ref->GetColor() : engine::Color::Clear(); },
        [ref](engine::Color c) {
            if (auto* g = ref.Get()) g->SetColor(c);
        },
        color, duration);
    t.SetEase(tw::Ease::Linear);
    return t;
}

tw::Tween FadeTweens::ImageFill(engine::Component& owner, engine::ui::Image& image, float fill, float duration) {
    engine::Ref<engine::ui::Image> ref = image;
    auto t = tw::To<float>(
        owner, [ref] { return ref ? ref->GetFillAmount() : 0.f; },
        [ref](float f) {
            if (auto* i = ref.Get()) i->SetFillAmount(f);
        },
        fill, duration);
    t.SetEase(tw::Ease::Linear);
    return t;
}

}  // namespace kinloom
