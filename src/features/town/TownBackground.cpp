/*
 * Shows one backdrop layer and fades it through its canvas group; a cross-fade runs two such fades
 * at once, one on each layer.
 */
#include "features/town/TownBackground.h"

#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void TownBackground::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

engine::tween::Tween TownBackground::AnimateFade(float alpha, std::optional<float> overrideDuration) {
    // The old fade has to end first, or two tweens would drive the same alpha.
    _fadeTween.Kill();
    _fadeTween = PopupLook::FadeGroup(*this, _canvasGroup, alpha, overrideDuration.value_or(_fadeDuration));
    _fadeTween.SetEase(engine::tween::Ease::Linear);
    return _fadeTween;
}

engine::tween::Tween TownBackground::CrossFade(TownBackground& transition, const engine::Sprite& background,
                                               const engine::Sprite& ray, float duration) {
    // The copy must come before the new sprites are set, otherwise the outgoing layer would show
    // the new town as well. Alphas of 1 and 0 then make the start look unchanged.
    transition.CopyBackgroundTextures(*this);
    transition.SetAlpha(1);
    SetBackgroundTexture(background);
    SetRayTexture(ray);
    SetAlpha(0);
    transition.AnimateFade(0, duration);
    return AnimateFade(1, duration);
}

void TownBackground::CopyBackgroundTextures(const TownBackground& other) {
    // Where the other layer has no image, the current sprite stays.
    if (const engine::ui::Image* image = other._backgroundImage.Get()) SetBackgroundTexture(image->GetSprite());
    if (const engine::ui::Image* image = other._rayImage.Get()) SetRayTexture(image->GetSprite());
}

void TownBackground::SetBackgroundTexture(const engine::Sprite& texture) {
    if (engine::ui::Image* image = _backgroundImage.Get()) image->SetSprite(texture);
}

void TownBackground::SetRayTexture(const engine::Sprite& texture) {
    if (engine::ui::Image* image = _rayImage.Get()) image->SetSprite(texture);
}

}  // namespace kinloom
