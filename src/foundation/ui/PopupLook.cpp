#include "foundation/ui/PopupLook.h"

#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"

namespace kinloom {

void PopupLook::Shadow(engine::ui::ViewBuilder& b, float blur) {
    std::string key = "shape/shadow?r=" + std::to_string(static_cast<int>(blur + 24)) +
                      "&blur=" + std::to_string(static_cast<int>(blur)) + "&a=0.3";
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
    engine::RectTransform& content = *b.Last().GetRectTransform();
    Shadow(b, 28);
    b.Image("Card", engine::Sprite::Shape("shape/rounded?r=40"), Card).Stretch().With<engine::ui::Image>([](engine::ui::Image& i) {
        i.SetPreserveAspect(false);
    });
    return content;
}

engine::tween::Tween PopupLook::FadeGroup(engine::Component& owner, engine::Ref<engine::CanvasGroup> group, float alpha,
                                          float duration) {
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

}  // namespace kinloom
