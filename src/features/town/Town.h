#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace kinloom {

class Building;

// A town asset's root: its identity, its buildings in order and the backdrop the town screen shows behind it.
// A placeholder closes the town list ("coming soon"): it has no buildings and is never saved.
class Town : public engine::Component {
public:
    std::string TownId;
    std::string TownName;
    bool IsPlaceholder = false;
    std::vector<engine::Ref<Building>> Buildings;
    engine::Sprite BackgroundTexture;
    engine::Sprite RayTexture;

    bool IsComplete() const { return isComplete; }
    bool IsClaimed() const { return isClaimed; }
    bool IsClaimable() const { return isComplete && !isClaimed; }
    void SetIsComplete(bool value) { isComplete = value; }
    void SetIsClaimed(bool value) { isClaimed = value; }

    // Buildings gone from the tree count as not built.
    int GetBuiltCount() const;
    int BuildingCount() const { return static_cast<int>(Buildings.size()); }
    // Every building built; a town without buildings counts as complete.
    bool CheckCompletion() const;
    // The first building with that id, or nullptr.
    Building* GetBuilding(const std::string& buildingId) const;

private:
    bool isComplete = false;
    bool isClaimed = false;
};

}  // namespace kinloom
