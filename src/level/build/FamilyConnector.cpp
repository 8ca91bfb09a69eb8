/*
 * Keeps one family's slots and turns computed line segments into line objects. It does no placing
 * of its own: a redraw goes to the tree through a weak pointer, and the tree calls back with the
 * segments to draw. The tree also rewrites the two parent fields when it applies a layout, so
 * which parent is fixed can change after SetParent.
 */
#include "level/build/FamilyConnector.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyLine.h"
#include "level/build/FamilyTree.h"

namespace kinloom {

void FamilyConnector::Awake() { UseDefaultLineTemplate(); }

void FamilyConnector::UseDefaultLineTemplate() {
    if (!_lineTemplate.IsValid()) _lineTemplate = {BoardTemplates::kFamilyLineKey, BoardTemplates::BuildFamilyLine};
}

void FamilyConnector::SetFamilyElementDistances(float parent2Parent, float parent2Child, float lineThickness,
                                                float childLineHeight) {
    _parent2ParentDistance = parent2Parent;
    _parent2ChildDistance = parent2Child;
    _lineThickness = lineThickness;
    _childLineHeight = childLineHeight;
}

// Slots fill in call order, so the first call decides the initial anchor. A third call logs an
// error and leaves both parents as they were.
void FamilyConnector::SetParent(PersonSlot& slot) {
    if (!_fixParentSlot)
        _fixParentSlot = &slot;
    else if (!_dynamicParentSlot)
        _dynamicParentSlot = &slot;
    else
        engine::Log::Error("Layout", fmt::format("All parent slots are already set (family '{}')", familyId));
}

void FamilyConnector::SetChild(PersonSlot& slot) { _childSlots.emplace_back(&slot); }

std::vector<std::string> FamilyConnector::IdsOf(const std::vector<engine::Ref<PersonSlot>>& slots) const {
    std::vector<std::string> ids;
    for (const auto& slot : slots) {
        const PersonSlot* s = slot.Get();
        // Its own person, not whom it accepts now.
        if (s && !s->OwnPersonId().empty() && std::find(ids.begin(), ids.end(), s->OwnPersonId()) == ids.end())
            ids.push_back(s->OwnPersonId());
    }
    return ids;
}

std::vector<std::string> FamilyConnector::GetParentIds() const {
    std::vector<engine::Ref<PersonSlot>> parents{_fixParentSlot};
    if (_dynamicParentSlot) parents.push_back(_dynamicParentSlot);
    return IdsOf(parents);
}

std::vector<std::string> FamilyConnector::GetChildIds() const { return IdsOf(_childSlots); }

std::vector<std::string> FamilyConnector::GetFamilyMemberIds() const {
    std::vector<engine::Ref<PersonSlot>> all{_fixParentSlot};
    if (_dynamicParentSlot) all.push_back(_dynamicParentSlot);
    all.insert(all.end(), _childSlots.begin(), _childSlots.end());
    // One pass over the joined list, so an id found among both parents and children is also listed
    // once.
    return IdsOf(all);
}

void FamilyConnector::GenerateFamily() {
    // The lock fails if no tree was set or it has since been destroyed; while held, it keeps the
    // tree alive through the redraw.
    auto tree = _mainLevelGenerator.lock();
    if (!tree) {
        engine::Log::Error("Layout", fmt::format("Family '{}' belongs to no laid-out tree; nothing is drawn", familyId));
        return;
    }
    tree->Redraw(*this);
}

// Moves just the slots, to the origin of their own parents. Drawn lines and the tree's stored
// positions stay unchanged until the next redraw.
void FamilyConnector::Reset() {
    auto toZero = [](const engine::Ref<PersonSlot>& slot) {
        if (auto* s = slot.Get()) s->GetTransform().SetLocalPosition({});
    };
    toZero(_fixParentSlot);
    toZero(_dynamicParentSlot);
    for (const auto& c : _childSlots) toZero(c);
}

void FamilyConnector::DrawLines(const std::vector<TreeLineSegment>& lines) {
    // Lines may be drawn before Awake, while a build holds the lifecycle.
    UseDefaultLineTemplate();
    GetSceneObject().DestroyImmediateAllChildren();
    engine::SceneObject* parent = _lineParentTransform ? _lineParentTransform.Get() : &GetSceneObject();
    for (const auto& segment : lines) {
        engine::SceneObject* object = engine::Instantiate(_lineTemplate, parent);
        if (!object) continue;
        // A world position, like the slot positions the tree lays out, so the line lands correctly
        // whatever parent it has.
        object->GetTransform().SetPosition(segment.center);
        if (auto* line = object->GetComponent<FamilyLine>()) {
            line->SetSize(segment.size);
            line->SetActiveSublevel(sublevel);
            // The line's own list is extended, not replaced, so entries it already has are kept.
            auto enabled = line->ActiveEnabledSublevels();
            enabled.push_back(sublevel);
            line->SetActiveEnabledSublevel(std::move(enabled));
        }
    }
}

}  // namespace kinloom
