#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace kinloom {

class Building;
class Town;
class TownLot;
class TownPerson;
class TownPersonData;

// What the town tutorial asks of the town screen that runs it. Both generations' controllers answer it, each
// from its own wallet and town list, so one step serves both.
class TownTutorialHost {
public:
    virtual ~TownTutorialHost() = default;

    // nullptr when that town is not loaded.
    virtual Town* GetTown(const std::string& townId) const = 0;
    // Empty when no town is left.
    virtual std::string LatestTownId() const = 0;
    // Enough hammers, and the given persons can fill the building's open slots.
    virtual bool IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const = 0;
    // Enough hammers, and every slot holds a fitting person.
    virtual bool IsBuildingReqFulfilled(Building& building) const = 0;
    // The cards of the person bar, in bar order.
    virtual std::vector<TownPerson*> BarPersons() const = 0;
    // A birth like any other: charged at the town's birth price and counted.
    virtual void GiveBirth(const TownPersonData& person) = 0;
    // Where the site is on the town screen, as a world position of its canvas; none when it cannot be told.
    virtual std::optional<engine::Vec3> SiteToScreen(const TownLot& lot) const = 0;
    // The newer screen's locks: the lobby header and the town screen's close button.
    virtual void SetHeaderInteractable(bool) {}
    virtual void SetCloseInteractable(bool) {}
};

}  // namespace kinloom
