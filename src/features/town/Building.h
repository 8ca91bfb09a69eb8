#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class BoxCollider2D;
class Particles;
class SceneObject;
}  // namespace engine

namespace kinloom {

class BuildingModel;

// One building of a town: its identity, hammer price, the persons it wants and the looks it can be built
// in. It never saves or spends: the town controllers do.
class Building : public engine::Component {
public:
    std::string BuildingId;
    std::string BuildingName;
    int BuildCost = 0;
    std::vector<engine::Ref<BuildingModel>> Models;
    std::vector<BuildingPersonReq> PersonReqs;
    engine::Ref<engine::SceneObject> upgradeIcon;
    engine::Ref<engine::Particles> HousePoofParticle;

    float _buildScaleDuration = 0.8f;
    float _buildEaseMult = 3.5f;
    float _highlightUpDuration = 0.2f;
    float _highlightUpScale = 1.2f;
    float _highlightDownDuration = 0.25f;
    float _highlightDownScale = 0.9f;
    float _highlightNormalDuration = 0.15f;

    engine::Callback<Building*, bool> ActiveChangedCallback;
    engine::Callback<Building*, engine::tween::Sequence&> AnimateBuildCallback;

    // The building on the collider's object or its ancestors, ten objects at most.
    static Building* GetFromCollider(const engine::BoxCollider2D& collider);

    bool IsBuilt() const { return isBuilt; }
    void SetIsBuilt(bool value) { isBuilt = value; }
    // Empty means the "default" model.
    const std::string& BuiltModelName() const { return builtModelName; }
    void SetBuiltModelName(std::string name) { builtModelName = std::move(name); }

    // One entry per requirement, empty records for empty slots.
    const std::vector<TownPersonData>& PersonsData();
    void SetPersonData(int index, TownPersonData person);
    // Applies a saved record. A person stays in its slot only while that slot still exists and the person
    // still fits it; the others are handed back, so the caller can return them to the person bar.
    std::vector<TownPersonData> ReloadFromData(const BuildingData& data);
    BuildingData ToData() const;

    // The requirements whose slot is empty or holds somebody who does not fit, in requirement order.
    std::vector<BuildingPersonReq> GetUnfulfilledReqs();
    // Every slot filled by somebody who fits it; a list of another length is never met.
    bool IsPersonReqValid();
    bool IsPersonReqValid(const std::vector<TownPersonData>& personsData) const;
    // Whether the open requirements can all be filled from `persons`, each person used once: the most
    // specific requirement picks first and takes the first person in list order who fits.
    bool IsPersonReqSolvable(const std::vector<TownPersonData>& persons);

    // The model of that name ("default" when empty); else the "default" model; else nullptr.
    BuildingModel* GetModel(const std::string& name) const;
    // Shows only the model of that name, or the "default" one when no model carries it.
    void ActivateModelExclusive(const std::string& name);
    bool HaveExclusive() const { return Models.size() > 1; }
    void SetUpgradeIcon();
    void SetBuildingActive(bool value);

    // The built model grows from nothing, after the poof; the town joins its props in.
    engine::tween::Sequence AnimateBuild();
    engine::tween::Sequence AnimateHighlight();

private:
    // Keeps the persons at slots that exist and fit them, empties the rest; returns the persons it took out.
    std::vector<TownPersonData> FitToReqs(std::vector<TownPersonData> persons);
    void SizePersons();

    bool isBuilt = false;
    std::string builtModelName;
    std::vector<TownPersonData> personsData;
};

}  // namespace kinloom
