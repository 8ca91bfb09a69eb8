#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "level/build/LevelData.h"
#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

class FamilyConnector;
class PersonSlot;

// The scene side of a tree's layout: reads the families from their connectors, lays them out, and moves the
// slots and draws the lines of what was laid out, fitted to the slots and to each other. Kept for redraws until the next layout.
class FamilyTree : public std::enable_shared_from_this<FamilyTree> {
public:
    // Slots start from where they stand. A refused tree moves nothing; families that are not connected to
    // the first are reported and left undrawn (their slots stay where they stood).
    TreeLayoutResult LayOut(const std::vector<engine::Ref<FamilyConnector>>& connectors, TreeLayoutSettings settings,
                            engine::Random& random);
    // Draws one family again from the layout's current values.
    void Redraw(FamilyConnector& connector);
    // Copies the whole drawing to the scene again, after the layout was driven directly.
    void ApplyAll();

    FamilyTreeLayout* Layout() const { return layout_.get(); }
    // The layout's id of a slot: the id of its first accepted person.
    static std::string SlotKey(const PersonSlot& slot);
    // The families a build of the record hands to the layout, in connector order (sublevel by sublevel).
    static std::vector<TreeFamilyRecord> FamiliesOf(const LevelData& record);

private:
    void Apply(int connector);
    void ApplySlots();
    // Where the slots will stand, as large as they are drawn: the lines stop at their edges.
    std::vector<engine::Rect> SlotRects() const;

    std::unique_ptr<FamilyTreeLayout> layout_;
    std::vector<engine::Ref<FamilyConnector>> connectors_;
    std::unordered_map<std::string, engine::Ref<PersonSlot>> slots_;
};

}  // namespace kinloom
