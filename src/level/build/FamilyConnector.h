#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

class FamilyTree;
class PersonSlot;
class Sublevel;

// One family of the tree: its two parent slots (the first is the anchor, the second is placed beside it) and
// its child slots, left to right. The tree it belongs to places the slots; the connector holds the lines.
class FamilyConnector : public engine::Component {
public:
    void SetFamilyElementDistances(float parent2Parent, float parent2Child, float lineThickness, float childLineHeight);
    // The first free parent slot; a third parent is refused with a log.
    void SetParent(PersonSlot& slot);
    void SetChild(PersonSlot& slot);
    // Ids of the slots' persons, each once, in slot order: parents (anchor first), then children.
    std::vector<std::string> GetFamilyMemberIds() const;
    std::vector<std::string> GetParentIds() const;
    std::vector<std::string> GetChildIds() const;
    void SetMainLevelGenerator(std::weak_ptr<FamilyTree> tree) { _mainLevelGenerator = std::move(tree); }
    // Places the family against a slot already placed and draws its lines, from the tree's current values.
    // Logs and does nothing outside a laid-out tree.
    void GenerateFamily();
    // Authoring helpers.
    void SwapParents() { std::swap(_fixParentSlot, _dynamicParentSlot); }
    void Reset();

    // The lines under the connector become these: the earlier ones are destroyed at once, the new ones come
    // from the line template and belong to the connector's sublevel.
    void DrawLines(const std::vector<TreeLineSegment>& lines);

    float _parent2ParentDistance = 2.3f;
    float _parent2ChildDistance = 3.0f;
    float _lineThickness = 0.075f;
    float _childLineHeight = 1.0f;
    engine::Prefab _lineTemplate;
    // Lines are made here; the connector's own object when unset.
    engine::Ref<engine::SceneObject> _lineParentTransform;
    engine::Ref<PersonSlot> _fixParentSlot;
    engine::Ref<PersonSlot> _dynamicParentSlot;
    std::vector<engine::Ref<PersonSlot>> _childSlots;
    std::string familyId;
    engine::Ref<Sublevel> sublevel;

protected:
    void Awake() override;

private:
    void UseDefaultLineTemplate();
    std::vector<std::string> IdsOf(const std::vector<engine::Ref<PersonSlot>>& slots) const;
    std::weak_ptr<FamilyTree> _mainLevelGenerator;
};

}  // namespace kinloom
