/*
 * Runs the birth step of the town tutorial. OnRun gives birth if the bar is empty, then sets the
 * lock and shows the finger and the mask. When a person is added the completion condition is
 * checked, and once it holds a short delay starts that ends in Complete. OnComplete takes the
 * hints and the lock away again.
 */
#include "features/town/TownPersonTutorialStep.h"

#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "features/town/Building.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownTutorialHost.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"

namespace kinloom {

void TownPersonTutorialStep::Initialize() {
    if (auto* finger = _fingerCursor.Get()) finger->ImmediateFade(0);
    if (auto* iris = _irisMasker.Get()) iris->ImmediateHide();
}

bool TownPersonTutorialStep::IsStepCompleted() {
    // If this check fails or the building is not found, the step counts as completed, and
    // CanAddPerson then returns false.
    if (!IsTutorialTownLatest()) return true;
    Building* building = TutorialBuilding();
    if (!building) return true;
    return building->IsBuilt() || Host()->IsBuildingReqFulfilled(*building) ||
           Host()->IsBuildingBuildable(*building, BarPersonsData());
}

std::vector<BuildingPersonReq> TownPersonTutorialStep::GetAddPersonReqs() {
    Building* building = TutorialBuilding();
    if (!building || building->PersonReqs.empty()) return {};
    if (!BarPersonsData().empty()) return building->PersonReqs;
    return {building->PersonReqs.front()};
}

void TownPersonTutorialStep::OnRun() {
    Building* building = TutorialBuilding();
    if (building && BarPersonsData().empty()) {
        // The list must not be empty when front() is called below. This case only logs; the lock
        // and the hints follow either way.
        if (building->PersonReqs.empty() || !_personFactory)
            engine::Log::Warning("TownTutorial", "no person to give birth to for " + _buildingId);
        else
            Host()->GiveBirth(_personFactory->CreateData(building->PersonReqs.front()));
    }
    SetLocked(true);
    if (auto* finger = _fingerCursor.Get()) finger->AnimateFade(1);
    if (auto* iris = _irisMasker.Get()) iris->AnimateShow(_addPersonMaskGO);
}

void TownPersonTutorialStep::HideHints() {
    if (auto* finger = _fingerCursor.Get()) finger->AnimateFade(0);
    if (auto* iris = _irisMasker.Get()) iris->AnimateHide();
}

void TownPersonTutorialStep::HandlePersonChoiceShowStart() { HideHints(); }

void TownPersonTutorialStep::HandlePersonAdded(TownPerson*) {
    // A delay already running is left alone, so further persons do not restart it.
    if (!IsRunning() || pendingComplete.IsActive() || !IsStepCompleted()) return;
    pendingComplete.Replace(engine::tween::DelayedCall(*this, _completeDelay, [this] { Complete(); }));
}

void TownPersonTutorialStep::OnComplete() {
    // If completion came by another way than the delay, a call still pending would run Complete a
    // second time.
    pendingComplete.Stop();
    HideHints();
    SetLocked(false);
}

}  // namespace kinloom
