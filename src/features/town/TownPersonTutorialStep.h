#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "features/town/TownBaseTutorialStep.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

class FingerCursor;
class IrisMasker;
class TownPersonFactory;

// The tutorial's first step: a person is born for the tutorial building. It is done once that building is
// built, or its slots are met with enough hammers, or the bar's persons could build it.
class TownPersonTutorialStep : public TownBaseTutorialStep {
public:
    std::shared_ptr<TownPersonFactory> _personFactory;
    engine::Ref<FingerCursor> _fingerCursor;
    float _completeDelay = 0.3f;
    engine::Ref<IrisMasker> _irisMasker;
    // The mask shape that frames the add-person button.
    engine::Ref<engine::SceneObject> _addPersonMaskGO;

    void Initialize() override;
    bool IsStepCompleted() override;
    bool CanAddPerson() override { return !IsStepCompleted(); }
    bool IsOverrideAddPerson() override { return true; }
    // Only the first requirement while the bar is empty, so the birth fits the tutorial building.
    std::vector<BuildingPersonReq> GetAddPersonReqs() override;
    void HandlePersonChoiceShowStart() override;
    void HandlePersonAdded(TownPerson* card) override;

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void HideHints();

    TweenSlot pendingComplete;
};

}  // namespace kinloom
