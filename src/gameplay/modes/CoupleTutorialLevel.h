#pragma once
#include <vector>

#include "engine/Ref.h"
#include "gameplay/modes/CoupleLevel.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace kinloom {

class TutorialArrow;

// The first couple level: a hand, texts and an arrow at the first clue, shown once the board is playable and
// gone at the first couple found.
class CoupleTutorialLevel : public CoupleLevel {
public:
    void Initialize(std::vector<CoupleData> generatedCouples, engine::Random& random) override;
    void HandleLevelReady() override;
    void HandlePersonMatched(Person& person1, Person& person2) override;
    void SetTutorialGOActive(bool active);

    engine::Ref<engine::Canvas> _canvas;
    std::vector<engine::Ref<engine::SceneObject>> _tutorialGOs;
    engine::Ref<TutorialArrow> _tutorialArrow;
};

}  // namespace kinloom
