#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "level/model/Sublevel.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace kinloom {

class FingerCursor;
class Person;
class PersonSlot;
class TutorialArrow;

// A sublevel that teaches: overlay objects while it is played, a finger that shows again and again how a
// card is dragged onto its slot, and an arrow at the end of the first clue. All of it goes when the tray is
// empty or the level is lost.
class TutorialSublevel : public Sublevel {
public:
    void Initialize() override;
    void HandleReady() override;
    void HandlePersonPut(Person& person, bool isCorrect) override;
    void HandleFail() override;
    void SetTutorialGOActive(bool active);
    bool IsDemonstrating() const { return _dragTween.IsActive(); }

    engine::Ref<engine::Canvas> _canvas;
    std::vector<engine::Ref<engine::SceneObject>> _tutorialGOs;
    engine::Ref<TutorialArrow> _tutorialArrow;
    engine::Ref<FingerCursor> _fingerCursor;
    engine::Ref<Person> _fingerFromPerson;
    engine::Ref<PersonSlot> _fingerToSlot;
    float _fingerIdleDuration = 1;
    float _fingerMoveDuration = 0.8f;
    engine::tween::Sequence _dragTween;

protected:
    void OnDestroy() override;

private:
    void StartDemonstration();
    void SwitchOff();
};

}  // namespace kinloom
