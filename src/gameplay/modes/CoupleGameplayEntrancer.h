#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/util/RandomRangeFloat.h"
#include "gameplay/BaseGameplayEntrancer.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

class LevelManager;

// The couple level's entrance: the level banner pops up in the middle, lifts to its place while the persons
// scale in, then the clue list falls into view and the level is told that it is ready.
class CoupleGameplayEntrancer : public BaseGameplayEntrancer {
public:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::RectTransform> _bannerRectTransform;
    engine::Ref<engine::RectTransform> _hintContentRectTransform;
    float _bannerFromY = -310;
    engine::Vec3 _bannerExpandScale{1.2f, 1.5f, 1};
    float _bannerExpandDuration = 0.35f;
    float _bannerNormalDuration = 0.25f;
    float _bannerIdleDuration = 0.3f;
    float _bannerLiftY = 145;
    float _bannerLiftDuration = 0.4f;
    float _personScaleDuration = 0.5f;
    RandomRangeFloat _personDurationRange{0, 0.2f};
    float _contentFromY = 320;
    float _contentFallDuration = 0.5f;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
};

}  // namespace kinloom
