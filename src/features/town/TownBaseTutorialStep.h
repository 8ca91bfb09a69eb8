#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "features/town/BuildingPersonReq.h"

namespace kinloom {

class Building;
class Town;
class TownLot;
class TownPerson;
class TownPersonData;
class TownTutorialHost;

// One step of the town tutorial. It tells from the saved town and the hammer balance whether it is done, so
// nothing of the tutorial is saved, and it answers the town screen's questions while it runs. A step
// completes once per run, however often it is told so.
class TownBaseTutorialStep : public engine::Component {
public:
    std::string _townId = "town1";
    std::string _buildingId = "house2";

    engine::Callback<> CompletedCallback;

    void SetHost(TownTutorialHost* host) { this->host = host; }

    virtual void Initialize() {}
    // Marks the step running before its own start.
    void Run();
    // Ends a running step: its own clean-up, then `CompletedCallback`; a step that is not running ignores it.
    void Complete();
    bool IsRunning() const { return running; }

    virtual bool IsStepCompleted() { return false; }
    virtual bool CanClose() { return false; }
    virtual bool CanNavigate() { return false; }
    virtual bool CanHideLotDetail() { return true; }
    virtual bool CanShowLotDetail(TownLot*) { return false; }
    virtual bool CanShowBuildingDetail(Building*) { return false; }
    virtual bool CanAddPerson() { return false; }
    virtual bool IsOverrideAddPerson() { return false; }
    virtual std::vector<BuildingPersonReq> GetAddPersonReqs() { return {}; }

    virtual void HandlePersonChoiceShowStart() {}
    virtual void HandlePersonAdded(TownPerson*) {}
    virtual void HandleBuildDescViewShown() {}
    virtual void HandleAddPersonToBuilding(TownPerson*, Building*) {}
    virtual void HandleBuildInitiated(Building*) {}
    virtual void HandleBuild(Building*) {}
    virtual void HandleClose() {}

protected:
    virtual void OnRun() {}
    virtual void OnComplete() {}
    // The newer steps also lock the lobby header and the close button while they run.
    virtual bool LocksWhileRunning() const { return false; }
    void SetLocked(bool locked);

    TownTutorialHost* Host() const { return host; }
    // Whether the player's latest town is the tutorial's own.
    bool IsTutorialTownLatest() const;
    // The tutorial building of the tutorial town; nullptr (logged) when either is missing, so the step counts
    // as done and no gate stays shut.
    Building* TutorialBuilding() const;
    Town* TutorialTown() const;
    bool IsTutorialBuildingBuilt() const;
    std::vector<TownPersonData> BarPersonsData() const;

private:
    TownTutorialHost* host = nullptr;
    bool running = false;
};

}  // namespace kinloom
