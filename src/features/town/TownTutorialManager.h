#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "features/town/BuildingPersonReq.h"

namespace kinloom {

class Building;
class TownBaseTutorialStep;
class TownLot;
class TownPerson;
class TownTutorialHost;

// Runs the town tutorial's steps in list order (the person step, then the build step). The current step is
// the first one not done, asked afresh each time, so the tutorial resumes where the saved town stands. While
// no step runs every gate is open.
class TownTutorialManager : public engine::Component {
public:
    std::vector<engine::Ref<TownBaseTutorialStep>> _steps;

    // Hands `host` to every step, listens to their completion and initialises them in order.
    void Initialize(TownTutorialHost* host);
    TownBaseTutorialStep* GetCurrentStep() const;
    bool CanRun() const { return GetCurrentStep() != nullptr; }
    bool IsRunning() const { return currentStep.Get() != nullptr; }
    // Starts the current step; false when none is left.
    bool Run();

    bool CanClose() const;
    bool CanNavigate() const;
    bool CanHideLotDetail() const;
    bool CanShowLotDetail(TownLot* site) const;
    bool CanShowBuildingDetail(Building* building) const;
    bool CanAddPerson() const;
    bool IsOverrideAddPerson() const;
    std::vector<BuildingPersonReq> GetAddPersonReqs() const;

    void HandlePersonChoiceShowStart();
    void HandlePersonAdded(TownPerson* card);
    void HandleBuildDescViewShown();
    void HandleAddPersonToBuilding(TownPerson* card, Building* building);
    void HandleBuildInitiated(Building* building);
    void HandleBuild(Building* building);
    void HandleClose();

private:
    TownBaseTutorialStep* Current() const { return currentStep.Get(); }
    void OnStepCompleted();

    engine::Ref<TownBaseTutorialStep> currentStep;
};

}  // namespace kinloom
