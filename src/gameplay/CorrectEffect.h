#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace kinloom {

// The burst on a card placed right: grows and fades out, then removes itself.
class CorrectEffect : public engine::Component {
public:
    // Scale to scaleValue with a sine-in ease, joined with a linear fade to 0, then the effect is destroyed.
    engine::tween::Tween AnimateEffect();

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float scaleValue = 2;
    float scaleDuration = 0.4f;
};

}  // namespace kinloom
