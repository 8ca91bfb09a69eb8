/*
 * Builds tweens for sprites and world text by reading and writing the renderer's colour through a
 * pair of lambdas. The JoinFade overloads resolve a reference first and hand a live renderer to
 * the matching Fade, while SetAlpha writes the colour at once, without a tween.
 */
#include "level/board/ItemFades.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace kinloom {

using engine::tween::Tween;

Tween ItemFades::Fade(engine::SpriteRenderer& renderer, float alpha, float duration) {
    engine::SpriteRenderer* r = &renderer;  // the tween is owned by the renderer, so it never outlives it
    return engine::tween::Alpha(renderer, [r] { return r->GetColor(); }, [r](engine::Color c) { r->SetColor(c); },
                                alpha, duration);
}

Tween ItemFades::Fade(engine::WorldText& text, float alpha, float duration) {
    engine::WorldText* t = &text;
    return engine::tween::Alpha(text, [t] { return t->GetColor(); }, [t](engine::Color c) { t->SetColor(c); }, alpha,
                                duration);
}

// Unlike Fade, this drives the whole colour, alpha included, so the target must carry the alpha
// wanted at the end.
Tween ItemFades::ColorTo(engine::SpriteRenderer& renderer, engine::Color color, float duration) {
    engine::SpriteRenderer* r = &renderer;
    return engine::tween::To<engine::Color>(
        renderer, [r] { return r->GetColor(); }, [r](engine::Color c) { r->SetColor(c); }, color, duration);
}

void ItemFades::JoinFade(engine::tween::Sequence& sequence, const engine::Ref<engine::SpriteRenderer>& renderer,
                         float alpha, float duration) {
    // Fade takes a reference, so the pointer is tested before it is dereferenced; without a
    // renderer the sequence stays as it was.
    if (auto* r = renderer.Get()) sequence.Join(Fade(*r, alpha, duration));
}

void ItemFades::JoinFade(engine::tween::Sequence& sequence, const engine::Ref<engine::WorldText>& text, float alpha,
                         float duration) {
    if (auto* t = text.Get()) sequence.Join(Fade(*t, alpha, duration));
}

void ItemFades::SetAlpha(const engine::Ref<engine::SpriteRenderer>& renderer, float alpha) {
    // Red, green and blue are read back from the renderer, so a tint set earlier survives.
    if (auto* r = renderer.Get()) r->SetColor(r->GetColor().WithAlpha(alpha));
}

}  // namespace kinloom
