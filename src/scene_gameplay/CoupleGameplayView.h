#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "scene_gameplay/GameplayHintsView.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

class BottomHintViewNew;

// The view over a couple level: the clue list and a burst where a couple meets.
class CoupleGameplayView : public GameplayHintsView {
public:
    engine::Ref<BottomHintViewNew> bottomHintView;
    // PlayOnceParticle objects; one is picked at random for each burst.
    std::vector<engine::Prefab> connectCorrectParticleTemplates;
    engine::Ref<engine::RectTransform> effectsParent;

    // At a position of the effects' parent.
    void PlayCorrectParticle(engine::Vec2 getViewportPos);

protected:
    BottomHintViewNew* ClueList() const override;
};

}  // namespace kinloom
