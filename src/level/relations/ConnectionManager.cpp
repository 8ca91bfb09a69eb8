/*
 * Derives relations by walking the families of a sublevel and storing each one, through Record, on
 * the person it is read from. Most relations are written as a pair, one record per direction. The
 * passes share no state of their own but build on the records in the persons: the aunt and uncle
 * step reads the Sibling records, so SetFamilyScopeConnections must have run for the sublevel's
 * families before SetFamilySecondGradeConnections. Where a relation reaches beyond one family,
 * SublevelContains leaves out persons who are not in the sublevel.
 */
#include "level/relations/ConnectionManager.h"

#include <array>

#include "level/generator/FamilyPrototype.h"
#include "level/generator/PersonPrototype.h"
#include "level/generator/SublevelPrototype.h"

namespace kinloom {
namespace {

using CT = ConnectionType;
// Ordered by distance, nearest first, because the generation serves as the index. The enum's
// numeric values do not follow this order, so they cannot replace the table.
constexpr std::array<CT, 7> kAncestors{CT::GrandParent,
                                       CT::GreatGrandParent,
                                       CT::GreatGreatGrandParent,
                                       CT::GreatGreatGreatGrandParent,
                                       CT::GreatGreatGreatGreatGrandParent,
                                       CT::GreatGreatGreatGreatGreatGrandParent,
                                       CT::GreatGreatGreatGreatGreatGreatGrandParent};
// Must stay parallel to kAncestors: the same index has to mean the same distance in both.
constexpr std::array<CT, 7> kDescendants{CT::GrandChild,
                                         CT::GreatGrandChild,
                                         CT::GreatGreatGrandChild,
                                         CT::GreatGreatGreatGrandChild,
                                         CT::GreatGreatGreatGreatGrandChild,
                                         CT::GreatGreatGreatGreatGreatGrandChild,
                                         CT::GreatGreatGreatGreatGreatGreatGrandChild};

// Reads as "a is b's kind" and is stored on a only; the reverse needs a call of its own.
void Record(SublevelPrototype& sublevel, PersonPrototype* a, CT kind, PersonPrototype* b) {
    a->AddConnectionToSublevel(&sublevel, ConnectionPrototype(a, kind, b));
}

}  // namespace

ConnectionType ConnectionManager::GetConnectionTypeByGeneration(int generation, bool isAncestor) {
    const auto& table = isAncestor ? kAncestors : kDescendants;
    // Generation 3 gives index 2, GreatGreatGrandParent or GreatGreatGrandChild. Generation 9 is
    // past the table and gives the last entry, as do 0 and negative numbers.
    if (generation < 1 || generation > static_cast<int>(table.size())) return table.back();
    return table[generation - 1];
}

// Say P has child c with Q in one family and child d with R in another. Visiting the first family
// records R as StepParent of c and c as HalfSibling of d; visiting the second records Q as
// StepParent of d and d as HalfSibling of c. Half-siblings thus get both directions only when both
// families are in the sublevel's list, while a step-parent relation is stored on the step-parent
// alone.
void ConnectionManager::SetFamilyHalfGradeConnections(SublevelPrototype& sublevel) {
    for (FamilyPrototype* family : sublevel.families) {
        for (PersonPrototype* parent : family->_parents) {
            // Only a parent with two families can link them.
            if (!parent->_familyA || !parent->_familyB) continue;
            FamilyPrototype* other = parent->_familyA == family ? parent->_familyB : parent->_familyA;
            for (PersonPrototype* child : family->_children)
                for (PersonPrototype* step : other->_parents)
                    if (step->id != parent->id && sublevel.SublevelContains(step))
                        Record(sublevel, step, CT::StepParent, child);
            for (PersonPrototype* child : family->_children)
                for (PersonPrototype* half : other->_children)
                    if (sublevel.SublevelContains(half)) Record(sublevel, child, CT::HalfSibling, half);
        }
    }
}

// Does no membership test, so everyone in the family receives records for this sublevel.
void ConnectionManager::SetFamilyScopeConnections(FamilyPrototype& family, SublevelPrototype& sublevel) {
    const auto& parents = family._parents;
    const auto& children = family._children;
    // A family with a single parent gets no Spouse records.
    if (parents.size() == 2) {
        Record(sublevel, parents[0], CT::Spouse, parents[1]);
        Record(sublevel, parents[1], CT::Spouse, parents[0]);
    }
    for (PersonPrototype* parent : parents)
        for (PersonPrototype* child : children) {
            Record(sublevel, parent, CT::Parent, child);
            Record(sublevel, child, CT::Child, parent);
        }
    // Starting j after i visits each pair once and never pairs a child with itself: three children
    // give three pairs and six records.
    for (size_t i = 0; i < children.size(); ++i)
        for (size_t j = i + 1; j < children.size(); ++j) {
            Record(sublevel, children[i], CT::Sibling, children[j]);
            Record(sublevel, children[j], CT::Sibling, children[i]);
        }
}

// The first loop climbs from each parent to the ancestors of that parent's children. The second
// turns a parent's siblings into the children's aunts and uncles.
void ConnectionManager::SetFamilySecondGradeConnections(SublevelPrototype& sublevel) {
    for (FamilyPrototype* family : sublevel.families)
        for (PersonPrototype* parent : family->_parents)
            SetParentChildConnections(sublevel, *parent, family->_children, 1);

    for (FamilyPrototype* family : sublevel.families)
        for (PersonPrototype* parent : family->_parents) {
            if (!parent->HasConnectionsInSublevel(&sublevel)) continue;
            // Only the children and the siblings receive relations here, never the parent itself.
            const std::vector<ConnectionPrototype>& relations = parent->GetConnectionsToSublevel(&sublevel);
            for (const ConnectionPrototype& relation : relations) {
                // Only full siblings count; a parent's HalfSibling records make no aunts or
                // uncles.
                if (relation.connectionType != CT::Sibling) continue;
                PersonPrototype* sibling = relation.OtherPerson();
                for (PersonPrototype* child : family->_children)
                    if (sublevel.SublevelContains(child, sibling)) {
                        Record(sublevel, child, CT::Nibling, sibling);
                        Record(sublevel, sibling, CT::ParentSibling, child);
                    }
            }
        }
}

// Climbs one family per call while children stays the same list, so generation is the distance
// from those children to the persons in above. The first call passes 1, for the parents of parent.
void ConnectionManager::SetParentChildConnections(SublevelPrototype& sublevel, PersonPrototype& parent,
                                                  const std::vector<PersonPrototype*>& children, int generation) {
    FamilyPrototype* above = parent._parentFamily;
    // Ends the climb: a person without a parent family has no known ancestors.
    if (!above) return;
    const CT ancestor = GetConnectionTypeByGeneration(generation, true);
    const CT descendant = GetConnectionTypeByGeneration(generation, false);
    for (PersonPrototype* grand : above->_parents) {
        for (PersonPrototype* child : children)
            if (sublevel.SublevelContains(grand, child)) {
                Record(sublevel, grand, ancestor, child);
                Record(sublevel, child, descendant, grand);
            }
        // Outside the membership test on purpose of reach: a grandparent absent from the sublevel
        // still leads to a great-grandparent who is in it.
        SetParentChildConnections(sublevel, *grand, children, generation + 1);
    }
}

// GetSpouseIds yields persons, not ids. Only the parent and the spouse must be in the sublevel;
// the child who joins them is not tested.
void ConnectionManager::SetPersonInLaw(SublevelPrototype& sublevel) {
    for (FamilyPrototype* family : sublevel.families)
        for (PersonPrototype* child : family->_children)
            for (PersonPrototype* spouse : child->GetSpouseIds())
                for (PersonPrototype* parent : family->_parents)
                    if (sublevel.SublevelContains(parent, spouse)) {
                        Record(sublevel, parent, CT::ParentInLaw, spouse);
                        Record(sublevel, spouse, CT::ChildInLaw, parent);
                    }
}

void ConnectionManager::SetHowManyChildren(SublevelPrototype& sublevel) {
    for (FamilyPrototype* family : sublevel.families)
        for (PersonPrototype* parent : family->_parents) {
            ConnectionTags tags;
            tags.hasChild = HasChildTypeForCount(static_cast<int>(family->_children.size()));
            // The tag is therefore HasOneChild on every record made here; families of other sizes
            // record nothing.
            if (family->_children.size() == 1)
                parent->AddConnectionToSublevel(&sublevel, ConnectionPrototype(parent, tags, parent));
        }
}

}  // namespace kinloom
