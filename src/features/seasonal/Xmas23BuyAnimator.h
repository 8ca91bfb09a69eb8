#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

class OneShotAudioPlayer;
class SnowmanPartItem;
struct SnowmanPart;

// The flight of a bought part: it pops up over a shine, then flies into its box of the grid.
class Xmas23BuyAnimator : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _shineCanvasGroup;
    engine::Ref<engine::ui::Image> _dummyItemIcon;
    float _showHighlightScale = 1.6f;
    float _showHighlightDuration = 0.5f;
    float _showHighlightPostDelay = 0.3f;
    float _moveDuration = 0.75f;
    float _shineHideDuration = 0.35f;
    float _shineHideDelay = 0.2f;
    engine::Ref<OneShotAudioPlayer> _spawnOneShotPlayer;

    // Shine transparent, flying icon hidden.
    void ResetView();
    // Stops the previous flight; the item's icon comes back when this one lands.
    engine::tween::Sequence AnimateBuyPart(const SnowmanPart& part, SnowmanPartItem& partItem);
    bool IsFlying() const { return _tween.IsActive(); }

protected:
    void OnDestroy() override { _tween.Kill(); }

private:
    engine::tween::Sequence _tween;
};

}  // namespace kinloom
