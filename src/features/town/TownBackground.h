#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

// One layer of the town screen's backdrop (a background and a light-ray picture) that can fade; two of them
// cross-fade when the focus moves to another town.
class TownBackground : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Image> _rayImage;
    float _fadeDuration = 0.3f;

    void SetAlpha(float alpha);
    // Replaces a fade under way; over `_fadeDuration` unless a duration is given.
    engine::tween::Tween AnimateFade(float alpha, std::optional<float> overrideDuration = std::nullopt);
    void CopyBackgroundTextures(const TownBackground& other);
    void SetBackgroundTexture(const engine::Sprite& texture);
    void SetRayTexture(const engine::Sprite& texture);
    // Called on the shown layer when the focus moves to another town: `transition` takes over what is shown at
    // full alpha, this layer takes the new pictures at none, then both fade linearly over `duration`. Returns
    // this layer's fade.
    engine::tween::Tween CrossFade(TownBackground& transition, const engine::Sprite& background, const engine::Sprite& ray,
                                   float duration);

protected:
    void OnDestroy() override { _fadeTween.Kill(); }

private:
    engine::tween::Tween _fadeTween;
};

}  // namespace kinloom
