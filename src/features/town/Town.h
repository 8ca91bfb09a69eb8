#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/CostItem.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace kinloom {

class Building;
class BuildingExtraProp;
class EventItem;
class EventItemSpawner;
class TownLot;

// A town asset's root: its identity, its sites and buildings in order, its decorations, the backdrop the
// town screen shows behind it and its birth prices. A placeholder closes the town list ("coming soon"): it
// has no buildings and is never saved. The town knows which persons fit and what a birth costs; it never
// saves or spends.
class Town : public engine::Component {
public:
    // How far up from a collider the town objects are looked for, the collider's own object included.
    static constexpr int kColliderSearchDepth = 10;

    std::string TownId;
    std::string TownName;
    bool IsPlaceholder = false;
    std::vector<engine::Ref<TownLot>> TownLots;
    std::vector<engine::Ref<Building>> Buildings;
    std::vector<engine::Ref<BuildingExtraProp>> _buildingExtraProps;
    engine::Sprite BackgroundTexture;
    engine::Sprite RayTexture;
    // Where the completion fireworks go off.
    engine::Ref<engine::Transform> FireworkSpawner;
    engine::Ref<EventItemSpawner> _itemSpawner;
    float _highlightPerBuildingDelay = 0.12f;
    // Hammer prices of the births in order, used without a remote override; the last one repeats.
    std::vector<int> _birthCost;
    int BirthCount = 0;

    static Town* GetFromCollider(const engine::BoxCollider2D& collider);

    bool IsComplete() const { return isComplete; }
    bool IsClaimed() const { return isClaimed; }
    bool IsClaimable() const { return isComplete && !isClaimed; }
    void SetIsComplete(bool value) { isComplete = value; }
    void SetIsClaimed(bool value) { isClaimed = value; }

    // Shows sites, buildings in their built model and the props whose buildings are built, and listens to
    // the buildings for later changes.
    void Initialize();
    // Applies a saved record; returns the saved persons no slot can take any more, for the person bar.
    std::vector<TownPersonData> ReloadFromData(const TownData& data);
    TownData ToData() const;

    // Buildings gone from the tree count as not built.
    int GetBuiltCount() const;
    int BuildingCount() const { return static_cast<int>(Buildings.size()); }
    // The built share of the buildings; 0 for a town without buildings.
    float GetBuildPct() const;
    // Every building built; a town without buildings counts as complete.
    bool CheckCompletion() const;
    // The first building with that id, or nullptr.
    Building* GetBuilding(const std::string& buildingId) const;
    bool HasLot(const TownLot* lot) const;
    bool HasBuilding(const Building* building) const;
    TownLot* GetTownLot(const Building* building) const;
    // The sites whose building is not built, in site order.
    std::vector<TownLot*> GetBuildableTownLots() const;
    // The open requirements of every unbuilt building, building by building.
    std::vector<BuildingPersonReq> GetPersonReqs() const;

    // The price of birth number `birthCount` (0-based): the remote override of this town's number, else the
    // local list; both hold the index to their length.
    CostItem GetBirthCost(int birthCount) const;
    CostItem GetBirthCost() const { return GetBirthCost(BirthCount); }
    // Held to 0 .. the largest int, whatever count a record brought.
    int AddBirthCount(int delta);
    int SetBirthCount(int value) { return BirthCount = value < 0 ? 0 : value; }
    // Takes the 0-based list position and keeps the 1-based town number.
    void SetTownIndex(int index) { townIndex = index + 1; }
    int TownIndex() const { return townIndex; }

    // Building i's highlight starts at i x the per-building delay; `onHighlightStart` runs as each starts.
    engine::tween::Sequence AnimateHighlightBuildings(std::function<void()> onHighlightStart);
    void SetActive(bool value);
    // The index of the spawn point that took the item, -1 when none is free (or the town has none).
    int SpawnObject(EventItem& item);
    void ClearSpawnIndex(int index);

private:
    void OnBuildingActiveChanged(Building* building);
    void OnAnimateBuild(Building* building, engine::tween::Sequence& sequence);

    bool isComplete = false;
    bool isClaimed = false;
    int townIndex = 0;
    std::vector<engine::Callback<Building*, bool>::Connection> activeConnections;
    std::vector<engine::Callback<Building*, engine::tween::Sequence&>::Connection> buildConnections;
};

}  // namespace kinloom
