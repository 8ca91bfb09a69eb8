#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"

namespace kinloom {

class Building;
class Town;
class TownLot;

// The town camera's selections, as the home screen and the town controllers hear them. A tap on a town's
// ground, a building site or a built building raises its callback.
class TownCameraManager : public engine::Component {
public:
    bool _isSelectEnabled = true;

    engine::Callback<Town*> SelectTownCallback;
    engine::Callback<TownLot*> SelectTownLotCallback;
    engine::Callback<Building*> SelectBuildingCallback;
    engine::Callback<> SelectNothingCallback;

    void SetSelectEnabled(bool value) { _isSelectEnabled = value; }
    // What a tap picked; nothing while selection is off.
    void Select(Town* town) {
        if (_isSelectEnabled) SelectTownCallback.Invoke(town);
    }
    void Select(TownLot* lot) {
        if (_isSelectEnabled) SelectTownLotCallback.Invoke(lot);
    }
    void Select(Building* building) {
        if (_isSelectEnabled) SelectBuildingCallback.Invoke(building);
    }
};

}  // namespace kinloom
