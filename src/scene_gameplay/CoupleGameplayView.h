#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "level/model/Sublevel.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

class BottomHintViewNew;

// The view over a couple level: the clue list and a burst where a couple meets.
class CoupleGameplayView : public engine::Component {
public:
    engine::Ref<BottomHintViewNew> bottomHintView;
    // PlayOnceParticle objects; one is picked at random for each burst.
    std::vector<engine::Prefab> connectCorrectParticleTemplates;
    engine::Ref<engine::RectTransform> effectsParent;

    void SetActive(bool state);
    void SetHints(const HintList& hints);
    engine::tween::Tween AnimateHints(float f);
    engine::tween::Sequence AnimateHideHints(const HintList& completeHints);
    engine::tween::Tween AnimateHideHints();
    void HideHints();
    // At a position of the effects' parent.
    void PlayCorrectParticle(engine::Vec2 getViewportPos);
};

}  // namespace kinloom
