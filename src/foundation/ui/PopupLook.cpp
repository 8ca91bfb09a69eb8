/*
 * Builds the pieces that popups share and animates them through a canvas group. The building
 * functions add backdrop, shadow and card to a ViewBuilder from back to front. Enter and Exit
 * return sequences that pair an input switch with a FadeGroup tween, and HideNow reaches the end
 * state of Exit without a tween. No state is kept here: callers hold the group, the rects and the
 * returned sequences.
 */
#include "foundation/ui/PopupLook.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"

namespace kinloom {

void PopupLook::Shadow(engine::ui::ViewBuilder& b, float blur) {
    // With a blur of 28 the key is "shape/shadow?r=52&blur=28&a=0.3". The casts drop fractions, so
    // 28.2 and 28.7 give the same key.
    std::string key = "shape/shadow?r=" + std::to_string(static_cast<int>(blur + 24)) +
                      "&blur=" + std::to_string(static_cast<int>(blur)) + "&a=0.3";
    // Negative insets push the image past the container. For a blur of 28 they are -28, -28, -22
    // and -38, the uneven last pair giving the drop.
    b.Image("Shadow", engine::Sprite::Shape(key), engine::Color::Black())
        .Stretch({-blur, -blur, -blur + 6, -blur - 10})
        .RaycastTarget(false)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
}

engine::RectTransform& PopupLook::OpenCard(engine::ui::ViewBuilder& b, engine::Vec2 size) {
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetOffsetMin({0, 0});
    b.Root().GetRectTransform()->SetOffsetMax({0, 0});
    b.Image("Backdrop", Dim).Stretch();
    b.Panel("Content").Anchor({0.5f, 0.5f}).Size(size);
    // Read before the shadow and card are added, while Last() still gives the Content panel.
    engine::RectTransform& content = *b.Last().GetRectTransform();
    Shadow(b, 28);
    b.Image("Card", engine::Sprite::Shape(CardShape), Card).Stretch().With<engine::ui::Image>([](engine::ui::Image& i) {
        i.SetPreserveAspect(false);
    });
    return content;
}

engine::tween::Tween PopupLook::FadeGroup(engine::Component& owner, engine::Ref<engine::CanvasGroup> group, float alpha,
                                          float duration) {
    // Both lambdas hold the Ref and test it on each call, so a group destroyed in mid-fade reads
    // as 0 and takes no more writes.
    return engine::tween::To<float>(
        owner, [group] { return group ? group->GetAlpha() : 0.f; },
        [group](float a) {
            if (group) group->SetAlpha(a);
        },
        alpha, duration);
}

void PopupLook::SetInput(const engine::Ref<engine::CanvasGroup>& group, bool on) {
    if (auto* g = group.Get()) {
        g->SetInteractable(on);
        g->SetBlocksRaycasts(on);
    }
}

engine::tween::Sequence PopupLook::Enter(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group,
                                         engine::RectTransform* panel, const Entrance& t) {
    namespace tw = engine::tween;
    // The start pose is set during the call, not as a step of the sequence, so the panel is
    // already at scale 0 before the first tween runs. The group's alpha is not reset: the fade
    // starts from the value it has.
    if (panel) {
        panel->SetAnchoredPosition(t.from);
        panel->SetLocalScale(0.f);
    }
    tw::Sequence s = tw::MakeSequence(owner);
    s.AppendCallback(owner, [group] { SetInput(group, true); });
    s.Append(FadeGroup(owner, group, 1, t.fadeDuration).SetEase(tw::Ease::Linear));
    if (panel) {
        // Both joins run alongside the fade. With the default timings (0.3, 0.7 and 0.6 s) the
        // move ends last, so steps a caller appends begin after 0.7 s.
        s.Join(tw::AnchorPos(*panel, t.to, t.moveDuration).SetEase(tw::Ease::OutBack, t.moveEaseMult));
        s.Join(tw::Scale(*panel, 1, t.scaleDuration).SetEase(tw::Ease::OutBack, t.scaleEaseMult));
    }
    return s;
}

engine::tween::Sequence PopupLook::Exit(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group, float duration) {
    engine::tween::Sequence s = engine::tween::MakeSequence(owner);
    s.AppendCallback(owner, [group] { SetInput(group, false); });
    // No ease is set here, unlike in Enter, so the tween's default applies.
    s.Append(FadeGroup(owner, group, 0, duration));
    return s;
}

void PopupLook::HideNow(const engine::Ref<engine::CanvasGroup>& group) {
    SetInput(group, false);
    if (auto* g = group.Get()) g->SetAlpha(0);
}

void PopupLook::TapScreen(engine::ui::ViewBuilder& b, engine::Ref<engine::CanvasGroup>& group, engine::Ref<engine::ui::Button>& button) {
    engine::SceneObject& root = b.Root();
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    // A root that already has a group keeps it, along with its settings.
    group = &root.GetOrAddComponent<engine::CanvasGroup>();
    b.Image("Backdrop", Dim).Stretch();
    // The lambda writes through the caller's reference, so `button` must still exist when Do runs
    // it.
    b.Do([&button](engine::SceneObject& o) {
        auto& made = o.AddComponent<engine::ui::Button>();
        made.SetTargetGraphic(o.GetComponent<engine::ui::Image>());
        button = &made;
    });
}

engine::Particles& PopupLook::SparkBurst(engine::SceneObject& parent, engine::Vec2 position, int count, float speed, uint64_t seed) {
    auto& burst = engine::SceneObject::CreateUI("Burst", &parent);
    burst.GetRectTransform()->SetAnchoredPosition(position);
    auto& particles = engine::ui::CanvasParticles::AddTo(burst);
    auto& settings = particles.Settings();
    settings.count = count;
    settings.lifetime = 0.8f;
    settings.speed = speed;
    settings.speedJitter = 0.4f;
    settings.startSize = 28;
    settings.endSize = 8;
    particles.SetSprite(engine::Sprite::Emoji("\u2728"));
    particles.SetSeed(seed);
    return particles;
}

}  // namespace kinloom
