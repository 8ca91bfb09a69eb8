#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace kinloom {

// Tweens of the board's renderers, owned by the renderer they change (so they end with it). A fade keeps the
// colour and reads the start alpha when it begins. A missing renderer gives nothing to join.
class ItemFades {
public:
    static engine::tween::Tween Fade(engine::SpriteRenderer& renderer, float alpha, float duration);
    static engine::tween::Tween Fade(engine::WorldText& text, float alpha, float duration);
    static engine::tween::Tween ColorTo(engine::SpriteRenderer& renderer, engine::Color color, float duration);

    // Joins a fade of each present renderer into `sequence`, all starting together.
    static void JoinFade(engine::tween::Sequence& sequence, const engine::Ref<engine::SpriteRenderer>& renderer,
                         float alpha, float duration);
    static void JoinFade(engine::tween::Sequence& sequence, const engine::Ref<engine::WorldText>& text, float alpha,
                         float duration);
    // The same renderer colour with another alpha (nothing when missing).
    static void SetAlpha(const engine::Ref<engine::SpriteRenderer>& renderer, float alpha);
};

}  // namespace kinloom
