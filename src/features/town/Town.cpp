/*
 * Keeps a town's lots, buildings and extra props in step with which buildings are built, and
 * converts that state to and from saved data. ReloadFromData takes in the record, and Initialize
 * then brings the scene in line with it and starts listening to the buildings. From there on,
 * building callbacks update the props that depend on them. The remaining methods answer questions
 * about progress, free lots, open requirements and birth prices from the same lists, skipping
 * cleared references.
 */
#include "features/town/Town.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "features/seasonal/EventItemSpawner.h"
#include "features/town/Building.h"
#include "features/town/BuildingExtraProp.h"
#include "features/town/TownLot.h"
#include "game/EconomyDataService.h"

namespace kinloom {

// The search up the parents is limited to kColliderSearchDepth, so a collider must not be nested
// deeper than that under its town.
Town* Town::GetFromCollider(const engine::BoxCollider2D& collider) {
    return collider.GetSceneObject().GetComponentInParent<Town>(kColliderSearchDepth);
}

// Reads the buildings' current state, so saved data has to be loaded first. It may be called
// again: each part is set afresh and the old connections are dropped before new ones are made.
void Town::Initialize() {
    for (const auto& ref : TownLots)
        if (TownLot* lot = ref.Get()) {
            const Building* building = lot->Building.Get();
            // A lot and its building exclude each other: the lot shows while its building is
            // unbuilt, and also when it has no building at all.
            lot->SetLotActive(!building || !building->IsBuilt());
            lot->SetNotifIconEnabled(false);
        }
    for (const auto& ref : Buildings)
        if (Building* building = ref.Get()) {
            building->SetBuildingActive(building->IsBuilt());
            building->ActivateModelExclusive(building->BuiltModelName());
            building->SetUpgradeIcon();
        }
    // Set directly here, because on the first run nothing is listening yet when the loop above
    // switches the buildings on or off.
    for (const auto& ref : _buildingExtraProps)
        if (BuildingExtraProp* prop = ref.Get()) prop->SetPropActive(prop->IsBuildingReqsFulfilled());
    // Listening once per building, however often the town is initialised.
    for (auto& c : activeConnections) c.Disconnect();
    for (auto& c : buildConnections) c.Disconnect();
    activeConnections.clear();
    buildConnections.clear();
    for (const auto& ref : Buildings)
        if (Building* building = ref.Get()) {
            activeConnections.push_back(
                building->ActiveChangedCallback.Add(*this, [this](Building* b, bool) { OnBuildingActiveChanged(b); }));
            buildConnections.push_back(building->AnimateBuildCallback.Add(
                *this, [this](Building* b, engine::tween::Sequence& s) { OnAnimateBuild(b, s); }));
        }
}

// Works in both directions: a prop appears once its requirements are met and disappears when they
// no longer are.
void Town::OnBuildingActiveChanged(Building* building) {
    for (const auto& ref : _buildingExtraProps)
        if (BuildingExtraProp* prop = ref.Get(); prop && prop->IsAffectedByBuilding(building))
            prop->SetPropActive(prop->IsBuildingReqsFulfilled());
}

// Adds the props that a build unlocks to the building's own sequence. They start at 0 and are
// given its length, so with a build of 1.2 seconds each prop's show is asked to last 1.2 seconds
// alongside it.
void Town::OnAnimateBuild(Building* building, engine::tween::Sequence& sequence) {
    // Read once before the loop, so props inserted earlier cannot change the duration given to
    // later ones.
    const float duration = sequence.Duration();
    for (const auto& ref : _buildingExtraProps) {
        BuildingExtraProp* prop = ref.Get();
        // A prop that is already active is left out, so it does not play its entrance a second
        // time.
        if (!prop || prop->IsPropActive() || !prop->IsAffectedByBuilding(building) || !prop->IsBuildingReqsFulfilled()) continue;
        prop->SetPropActive(true);
        sequence.Insert(0, prop->AnimateShow(duration));
    }
}

// Matches records to buildings by id, so their order in the save does not matter. A building
// without a record is left untouched. The persons returned by the buildings' own reloads are
// gathered for the caller, who has to take them over or they are lost.
std::vector<TownPersonData> Town::ReloadFromData(const TownData& data) {
    isComplete = data.IsComplete;
    isClaimed = data.IsClaimed;
    SetBirthCount(data.BirthCount);
    std::vector<TownPersonData> handedBack;
    for (const auto& ref : Buildings) {
        Building* building = ref.Get();
        if (!building) continue;
        if (const BuildingData* saved = data.GetBuildingData(building->BuildingId)) {
            std::vector<TownPersonData> left = building->ReloadFromData(*saved);
            handedBack.insert(handedBack.end(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
        }
    }
    return handedBack;
}

TownData Town::ToData() const {
    std::vector<BuildingData> buildings;
    for (const auto& ref : Buildings)
        if (const Building* building = ref.Get()) buildings.push_back(building->ToData());
    return TownData(TownId, isComplete, isClaimed, std::move(buildings), BirthCount);
}

int Town::GetBuiltCount() const {
    return static_cast<int>(std::count_if(Buildings.begin(), Buildings.end(), [](const engine::Ref<Building>& b) {
        const Building* building = b.Get();
        return building && building->IsBuilt();
    }));
}

// A town without buildings gives 0 instead of dividing by zero.
float Town::GetBuildPct() const {
    const int count = BuildingCount();
    return count == 0 ? 0.f : static_cast<float>(GetBuiltCount()) / static_cast<float>(count);
}

bool Town::CheckCompletion() const { return GetBuiltCount() == BuildingCount(); }

// Returns the first match, so a building with a duplicate id later in the list is not reached.
Building* Town::GetBuilding(const std::string& buildingId) const {
    for (const auto& b : Buildings)
        if (Building* building = b.Get(); building && building->BuildingId == buildingId) return building;
    return nullptr;
}

// The null check matters: a cleared reference in the list would otherwise compare equal to a null
// argument.
bool Town::HasLot(const TownLot* lot) const {
    return lot && std::any_of(TownLots.begin(), TownLots.end(), [&](const engine::Ref<TownLot>& l) { return l.Get() == lot; });
}

bool Town::HasBuilding(const Building* building) const {
    return building &&
           std::any_of(Buildings.begin(), Buildings.end(), [&](const engine::Ref<Building>& b) { return b.Get() == building; });
}

// A null argument finds nothing. Without that check it would match the first lot that has no
// building.
TownLot* Town::GetTownLot(const Building* building) const {
    for (const auto& ref : TownLots)
        if (TownLot* lot = ref.Get(); lot && building && lot->Building.Get() == building) return lot;
    return nullptr;
}

std::vector<TownLot*> Town::GetBuildableTownLots() const {
    std::vector<TownLot*> lots;
    for (const auto& ref : TownLots)
        if (TownLot* lot = ref.Get(); lot && lot->Building && !lot->Building->IsBuilt()) lots.push_back(lot);
    return lots;
}

// Requirements are joined in building order without merging, so two buildings asking for the same
// thing give two entries.
std::vector<BuildingPersonReq> Town::GetPersonReqs() const {
    std::vector<BuildingPersonReq> reqs;
    for (const auto& ref : Buildings)
        if (Building* building = ref.Get(); building && !building->IsBuilt()) {
            std::vector<BuildingPersonReq> open = building->GetUnfulfilledReqs();
            reqs.insert(reqs.end(), open.begin(), open.end());
        }
    return reqs;
}

// A remote price wins over the town's own list. In that list the last price holds for later
// births: with prices 1, 2, 3 a birthCount of 5 is clamped to index 2 and costs 3 hammers.
CostItem Town::GetBirthCost(int birthCount) const {
    if (std::optional<CostItem> remote = EconomyDataService::GetClampedPersonCost(townIndex, birthCount)) return *remote;
    // A town file without prices is refused; a town made without one asks nothing.
    if (_birthCost.empty()) return CostItem(config::CostType::Hammers, 0);
    const int last = static_cast<int>(_birthCost.size()) - 1;
    return CostItem(config::CostType::Hammers, _birthCost[static_cast<size_t>(std::clamp(birthCount, 0, last))]);
}

int Town::AddBirthCount(int delta) {
    // Summed in 64 bits, since adding to a count near the int maximum would overflow; the result
    // is capped at that maximum.
    const int64_t sum = static_cast<int64_t>(BirthCount) + delta;
    return SetBirthCount(static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
}

// Staggers the starts without waiting for one highlight to end: with a delay of 0.1 the third
// building begins at 0.2. Cleared references take up no slot. onHighlightStart runs once per
// building, at the moment its highlight begins.
engine::tween::Sequence Town::AnimateHighlightBuildings(std::function<void()> onHighlightStart) {
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    float at = 0;
    for (const auto& ref : Buildings) {
        Building* building = ref.Get();
        if (!building) continue;
        sequence.Insert(at, building->AnimateHighlight());
        // The check is needed because calling an empty std::function throws.
        if (onHighlightStart) sequence.InsertCallback(at, *this, onHighlightStart);
        at += _highlightPerBuildingDelay;
    }
    return sequence;
}

void Town::SetActive(bool value) { GetSceneObject().SetActive(value); }

// Gives the spawner's result, or -1 when the town has no spawner.
int Town::SpawnObject(EventItem& item) {
    EventItemSpawner* spawner = _itemSpawner.Get();
    return spawner ? spawner->SpawnObject(item) : -1;
}

void Town::ClearSpawnIndex(int index) {
    if (EventItemSpawner* spawner = _itemSpawner.Get()) spawner->ClearIndex(index);
}

}  // namespace kinloom
