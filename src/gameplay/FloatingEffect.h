#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RefRemap;
class SceneObject;
}

namespace kinloom {

// A bit of interface feedback that pops up, rises and fades away (a life lost, a reward won, "no energy").
class FloatingEffect : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _scaleUpDuration = 0.3f;
    float _scaleUpEaseMult = 3;
    float _floatDelay = 0.2f;
    float _floatDistance = 100;
    float _fadeDelay = 0.1f;
    float _floatDuration = 0.5f;

    // Pops from 0 to its own scale, waits, then rises by _floatDistance while fading out; with the defaults it
    // lasts 1 s. autoDestroy removes the effect at the end.
    engine::tween::Sequence AnimateFloat(bool autoDestroy);
    void DestroyEffect();

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    // The settings and the group, remapped into a copy.
    void CopySettingsTo(FloatingEffect& copy, engine::RefRemap& remap) const;
};

}  // namespace kinloom
