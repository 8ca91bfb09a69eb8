/*
 * Links the connectors in the scene to a layout that knows only string keys and indexes. LayOut
 * turns slots into keys, runs the layout and then writes the results back: parent roles and lines
 * for each generated family, then slot positions. Redraw repeats this for one family using the
 * stored layout, so it has no effect before LayOut has run. A connector's index in connectors_ is
 * also its family's index in the layout, and the two lists must stay in step.
 */
#include "level/build/FamilyTree.h"

#include "engine/Engine.h"

#include "engine/SceneObject.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyConnector.h"
#include "level/layout/TreeLineFitter.h"

namespace kinloom {

std::string FamilyTree::SlotKey(const PersonSlot& slot) {
    // Its own person, not whom it accepts now: a slot may take several cards while the stage is open.
    if (!slot.OwnPersonId().empty()) return slot.OwnPersonId();
    // A slot for nobody still needs a place of its own.
    return "#" + slot.GetSceneObject().GetName();
}

std::vector<TreeFamilyRecord> FamilyTree::FamiliesOf(const LevelData& record) {
    std::vector<TreeFamilyRecord> families;
    for (const auto& sublevel : record.sublevels)
        for (const auto& family : sublevel.families) families.push_back({family.id, family.parents, family.children});
    return families;
}

TreeLayoutResult FamilyTree::LayOut(const std::vector<engine::Ref<FamilyConnector>>& connectors,
                                    TreeLayoutSettings settings, engine::Random& random) {
    connectors_.clear();
    slots_.clear();
    std::vector<TreeFamilyRecord> families;
    auto key = [&](const engine::Ref<PersonSlot>& slot) -> std::string {
        const PersonSlot* s = slot.Get();
        if (!s) return {};
        std::string k = SlotKey(*s);
        // A slot that is a child in one family and a parent in another gives the same key both
        // times, which joins the families. The first slot stored under a key stays.
        slots_.emplace(k, slot);
        return k;
    };
    for (const auto& ref : connectors) {
        FamilyConnector* c = ref.Get();
        if (!c) continue;
        // Unset connectors are skipped before either list grows, so the indexes of connectors_ and
        // families match.
        connectors_.push_back(ref);
        TreeFamilyRecord record{c->familyId, {}, {}};
        if (auto k = key(c->_fixParentSlot); !k.empty()) record.parents.push_back(k);
        if (auto k = key(c->_dynamicParentSlot); !k.empty()) record.parents.push_back(k);
        for (const auto& child : c->_childSlots)
            if (auto k = key(child); !k.empty()) record.children.push_back(k);
        families.push_back(std::move(record));
    }
    layout_ = std::make_unique<FamilyTreeLayout>(families, settings);
    // The layout starts from where the slots stand now. Each stored slot was resolved in key()
    // above, so it is used without a check.
    for (const auto& [k, slot] : slots_) layout_->SetSlotPosition(k, slot->GetTransform().GetPosition());
    TreeLayoutResult result = layout_->Run(random);
    // When no family was run, slots, lines and the connectors' links to a tree are left untouched.
    if (layout_->ExecutionOrder().empty()) return result;
    // The tree must be owned by a shared_ptr; otherwise this pointer is empty and GenerateFamily
    // on the connectors only logs.
    for (const auto& c : connectors_) c->SetMainLevelGenerator(weak_from_this());
    ApplyAll();
    return result;
}

void FamilyTree::ApplyAll() {
    if (!layout_) return;
    for (int index : layout_->GeneratedFamilies()) Apply(index);
    ApplySlots();
}

void FamilyTree::Redraw(FamilyConnector& connector) {
    if (!layout_) return;
    for (size_t i = 0; i < connectors_.size(); ++i)
        if (connectors_[i] == &connector) {
            // Just this family is computed again and has its lines redrawn, but the positions of
            // all slots are written back.
            layout_->GenerateFamily(static_cast<int>(i));
            Apply(static_cast<int>(i));
            ApplySlots();
            return;
        }
}

void FamilyTree::Apply(int index) {
    FamilyConnector* c = connectors_[index].Get();
    if (!c) return;
    const FamilyLinker& drawn = layout_->Families()[index];
    // The anchor may have changed sides: the slot already placed is always the fixed one.
    auto slotOf = [&](const std::string& k) {
        auto it = slots_.find(k);
        // A key with no slot gives an unset reference, which clears that parent on the connector.
        return it == slots_.end() ? engine::Ref<PersonSlot>{} : it->second;
    };
    c->_fixParentSlot = slotOf(layout_->SlotId(drawn.fixSlot));
    c->_dynamicParentSlot = slotOf(layout_->SlotId(drawn.dynamicSlot));
    c->DrawLines(TreeLineFitter::Fit(drawn.lines, SlotRects()));
}

std::vector<engine::Rect> FamilyTree::SlotRects() const {
    std::vector<engine::Rect> rects;
    for (const auto& [k, slot] : slots_)
        if (const PersonSlot* s = slot.Get()) {
            const engine::Vec2 size = s->OuterSize();
            // A slot with no drawn size takes up no room, so it gives the line fitter nothing to
            // work around.
            if (size.x <= 0 || size.y <= 0) continue;
            // Taken from the layout, as the objects themselves move later, in ApplySlots. The
            // rectangle starts at its low corner: a 2 by 3 slot centred on (4, 2) starts at (3,
            // 0.5).
            const engine::Vec3 at = layout_->SlotPosition(k);
            rects.push_back({at.x - size.x / 2, at.y - size.y / 2, size.x, size.y});
        }
    return rects;
}

void FamilyTree::ApplySlots() {
    // Written as world positions, matching those LayOut read from the slots.
    for (const auto& [k, slot] : slots_)
        if (auto* s = slot.Get()) s->GetTransform().SetPosition(layout_->SlotPosition(k));
}

}  // namespace kinloom
