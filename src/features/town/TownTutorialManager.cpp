/*
 * Chains the tutorial's steps and relays the town screen's questions and events to the running
 * one. Initialize wires the steps, Run picks the first unfinished step and starts it, and a step's
 * completion calls Run again, so one start carries on through the list. The gates and handlers go
 * by the step stored in currentStep, not by a new search, so before the first Run they give their
 * defaults.
 */
#include "features/town/TownTutorialManager.h"

#include "features/town/TownBaseTutorialStep.h"

namespace kinloom {

void TownTutorialManager::Initialize(TownTutorialHost* host) {
    for (auto& ref : _steps)
        if (auto* step = ref.Get()) {
            step->SetHost(host);
            step->CompletedCallback.Add(*this, [this] { OnStepCompleted(); });
        }
    // A second pass, so that every step has its host and its completion listener before the first
    // step initialises.
    for (auto& ref : _steps)
        if (auto* step = ref.Get()) step->Initialize();
}

TownBaseTutorialStep* TownTutorialManager::GetCurrentStep() const {
    for (auto& ref : _steps)
        if (auto* step = ref.Get(); step && !step->IsStepCompleted()) return step;
    return nullptr;
}

bool TownTutorialManager::Run() {
    TownBaseTutorialStep* step = GetCurrentStep();
    // Stored before the step runs, so a gate or handler reached from inside its Run already meets
    // this step. Null is stored too when none is left, which ends IsRunning and opens the gates.
    currentStep = step;
    if (!step) return false;
    step->Run();
    return true;
}

void TownTutorialManager::OnStepCompleted() { Run(); }

bool TownTutorialManager::CanClose() const { return Current() ? Current()->CanClose() : true; }
bool TownTutorialManager::CanNavigate() const { return Current() ? Current()->CanNavigate() : true; }
bool TownTutorialManager::CanHideLotDetail() const { return Current() ? Current()->CanHideLotDetail() : true; }
bool TownTutorialManager::CanShowLotDetail(TownLot* site) const { return Current() ? Current()->CanShowLotDetail(site) : true; }
bool TownTutorialManager::CanShowBuildingDetail(Building* building) const {
    return Current() ? Current()->CanShowBuildingDetail(building) : true;
}
bool TownTutorialManager::CanAddPerson() const { return Current() ? Current()->CanAddPerson() : true; }
// False with no step, unlike the gates: the usual add-person path applies.
bool TownTutorialManager::IsOverrideAddPerson() const { return Current() ? Current()->IsOverrideAddPerson() : false; }
std::vector<BuildingPersonReq> TownTutorialManager::GetAddPersonReqs() const {
    return Current() ? Current()->GetAddPersonReqs() : std::vector<BuildingPersonReq>{};
}

void TownTutorialManager::HandlePersonChoiceShowStart() {
    if (auto* s = Current()) s->HandlePersonChoiceShowStart();
}
void TownTutorialManager::HandlePersonAdded(TownPerson* card) {
    if (auto* s = Current()) s->HandlePersonAdded(card);
}
void TownTutorialManager::HandleBuildDescViewShown() {
    if (auto* s = Current()) s->HandleBuildDescViewShown();
}
void TownTutorialManager::HandleAddPersonToBuilding(TownPerson* card, Building* building) {
    if (auto* s = Current()) s->HandleAddPersonToBuilding(card, building);
}
void TownTutorialManager::HandleBuildInitiated(Building* building) {
    if (auto* s = Current()) s->HandleBuildInitiated(building);
}
void TownTutorialManager::HandleBuild(Building* building) {
    if (auto* s = Current()) s->HandleBuild(building);
}
void TownTutorialManager::HandleClose() {
    if (auto* s = Current()) s->HandleClose();
}

}  // namespace kinloom
