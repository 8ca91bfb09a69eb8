/*
 * Drives a tutorial step from Run to Complete and looks up its town, building and persons through
 * the host. A missing town or building is logged and counts as done, so the tutorial cannot get
 * stuck on it.
 */
#include "features/town/TownBaseTutorialStep.h"

#include "engine/Log.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownPerson.h"
#include "features/town/TownTutorialHost.h"

namespace kinloom {

void TownBaseTutorialStep::Run() {
    // Set before OnRun, so a step may complete from inside it.
    running = true;
    OnRun();
}

void TownBaseTutorialStep::Complete() {
    // The person step is told of one birth twice (by the birth and by its animation's end).
    if (!running) return;
    // Cleared before the hook and the callback, so a nested Complete returns at once. The step's
    // own hook runs before the listeners.
    running = false;
    OnComplete();
    CompletedCallback.Invoke();
}

void TownBaseTutorialStep::SetLocked(bool locked) {
    if (!LocksWhileRunning() || !host) return;
    host->SetHeaderInteractable(!locked);
    host->SetCloseInteractable(!locked);
}

bool TownBaseTutorialStep::IsTutorialTownLatest() const { return host && host->LatestTownId() == _townId; }

Town* TownBaseTutorialStep::TutorialTown() const {
    Town* town = host ? host->GetTown(_townId) : nullptr;
    if (!town) engine::Log::Warning("TownTutorial", "no tutorial town " + _townId + ": the step counts as done");
    return town;
}

Building* TownBaseTutorialStep::TutorialBuilding() const {
    Town* town = TutorialTown();
    if (!town) return nullptr;
    Building* building = town->GetBuilding(_buildingId);
    if (!building) engine::Log::Warning("TownTutorial", "no tutorial building " + _buildingId + " in " + _townId + ": the step counts as done");
    return building;
}

bool TownBaseTutorialStep::IsTutorialBuildingBuilt() const {
    // Nullptr covers a missing host, town or building.
    Building* building = TutorialBuilding();
    return !building || building->IsBuilt();
}

std::vector<TownPersonData> TownBaseTutorialStep::BarPersonsData() const {
    std::vector<TownPersonData> persons;
    if (!host) return persons;
    // Empty card entries are skipped, so positions may differ from the bar's.
    for (TownPerson* card : host->BarPersons())
        if (card) persons.push_back(card->ToData());
    return persons;
}

}  // namespace kinloom
