#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// The hearts of the header: a heart and the lives left.
class LifeView : public engine::Component {
public:
    engine::Ref<engine::Transform> _heartTransform;
    engine::Ref<engine::ui::Text> _lifeText;
    float _changeDuration = 0.35f;

    void SetLife(int lifeCount);
    // The heart beats and the count changes to lifeCount.
    engine::tween::Sequence AnimateChange(int lifeCount);
    int ShownLife() const { return _shown; }

private:
    int _shown = 0;
};

}  // namespace kinloom
