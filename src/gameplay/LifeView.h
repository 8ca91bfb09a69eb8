#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

// The hearts of the header, one image a life; lost ones shake and break. What it shows is what the level's
// statistics count as hearts.
class LifeView : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> _lifeImages;
    float _breakDuration = 0.35f;
    float _scaleDownDelay = 0.15f;
    float _particleSpawnDelay = 0.25f;
    // Copied under the heart's parent as it breaks, when set.
    engine::Ref<engine::SceneObject> _breakEffect;

    void SetLife(int value);
    engine::tween::Sequence AnimateLifeChange(int value);
    void SetActive(bool active);
    int ShownLife() const { return _life; }

private:
    void SetShown(int value);
    engine::tween::Sequence AnimateBreak(engine::ui::Image& heart);
    int _life = 0;
    TweenSlot _lifeTween;
};

}  // namespace kinloom
