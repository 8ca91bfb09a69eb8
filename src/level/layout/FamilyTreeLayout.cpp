/*
 * Turns family records into a measured, ordered tree ready for drawing. Each non-empty person id
 * is numbered as a slot, and persons, families, positions and marks refer to each other by slot or
 * family index. Run checks that the families form one connected tree, then numbers generations,
 * groups families by them, fixes the drawing order, collects spouse rows, measures from the
 * youngest generation up to the oldest, and finally draws. Each pass reads what earlier passes
 * left in the person and family linkers, so their order matters. The generation groups hold
 * pointers into familyLinkers_, which must therefore not grow once they are made.
 */
#include "level/layout/FamilyTreeLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <queue>

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/layout/GenerationProcessor.h"
#include "level/layout/LayoutParts.h"

namespace kinloom {

using namespace layout;


// The list decides who becomes a person: an id named only by a family record still gets a slot but
// no PersonLinker, so lookups of a person by slot have to allow for null.
FamilyTreeLayout::FamilyTreeLayout(const std::vector<std::string>& personIds, const std::vector<TreeFamilyRecord>& families,
                                   TreeLayoutSettings settings)
    : FamilyTreeLayout(&personIds, families, settings) {}

// The null list makes the shared constructor turn all slots into persons.
FamilyTreeLayout::FamilyTreeLayout(const std::vector<TreeFamilyRecord>& families, TreeLayoutSettings settings)
    : FamilyTreeLayout(nullptr, families, settings) {}

FamilyTreeLayout::FamilyTreeLayout(const std::vector<std::string>* personIds, const std::vector<TreeFamilyRecord>& families,
                                   TreeLayoutSettings settings)
    : settings_(settings) {
    // Each id is hashed once: the slots of the records' ids, in record order, are kept for the families.
    size_t mentions = 0;
    for (const auto& f : families) mentions += f.parents.size() + f.children.size();
    slotIndex_.reserve(mentions + (personIds ? personIds->size() : 0));
    slotIds_.reserve(mentions);
    std::vector<int> slotOfMention;
    slotOfMention.reserve(mentions);
    auto addSlot = [&](const std::string& id) {
        // An empty id yields -1 rather than being left out, so slotOfMention keeps one entry for
        // each mention and can later be read back in step with the records.
        if (id.empty()) return -1;
        // The current size is the next free number and is used only if the id is new. The ids A,
        // B, A give slots 0, 1, 0, and slotIds_ grows to two entries.
        const auto [it, added] = slotIndex_.try_emplace(id, static_cast<int>(slotIds_.size()));
        if (added) slotIds_.push_back(id);
        return it->second;
    };
    for (const auto& f : families) {
        for (const auto& p : f.parents) slotOfMention.push_back(addSlot(p));
        for (const auto& c : f.children) slotOfMention.push_back(addSlot(c));
    }
    // Without a list of persons, every slot is a person, in the order first met.
    std::vector<int> personSlots;
    if (personIds) {
        personSlots.reserve(personIds->size());
        // Listed persons who appear in no family get their slots here, after the slots of the
        // records.
        for (const auto& id : *personIds) personSlots.push_back(addSlot(id));
    } else {
        personSlots.resize(slotIds_.size());
        for (size_t i = 0; i < personSlots.size(); ++i) personSlots[i] = static_cast<int>(i);
    }
    // The tables below are indexed by slot, so they can be sized only now that the last id has its
    // number.
    const size_t slots = slotIds_.size();
    slotPositions_.assign(slots, {});
    nodeOfSlot_.assign(slots, -1);
    firstDrawnOfSlot_.assign(slots, kNotDrawn);

    // The list's length is an upper bound, as empty and repeated ids are skipped below, so the
    // linkers do not move while this vector is being filled.
    _personLinkers.reserve(personSlots.size());
    for (int slot : personSlots) {
        // An entry in nodeOfSlot_ that is already set means the id was repeated in the list; the
        // first occurrence keeps its place.
        if (slot < 0 || nodeOfSlot_[slot] >= 0) continue;
        nodeOfSlot_[slot] = static_cast<int>(_personLinkers.size());
        _personLinkers.emplace_back(*this, slotIds_[slot], slot);
    }

    isDrawn_.assign(families.size(), false);
    familyLinkers_.reserve(families.size());
    size_t mention = 0;
    for (const auto& record : families) {
        FamilyLinker f;
        f.id = record.id;
        // A family's index is its position in familyLinkers_. The lookup tables, the drawing order
        // and the generation code all address families this way, so the vector must keep its
        // order.
        f.index = static_cast<int>(familyLinkers_.size());
        auto appendOnce = [](std::vector<int>& list, int slot) {
            if (std::find(list.begin(), list.end(), slot) == list.end()) list.push_back(slot);
        };
        for (const auto& p : record.parents) {
            // The counter has to move on before any skip, including for empty, repeated or surplus
            // parents. Otherwise the later slots would be matched to the wrong mentions.
            const int slot = slotOfMention[mention++];
            if (slot < 0 || f.HasParent(slot)) continue;
            // A family keeps its first two distinct parents. A further one is logged and left out
            // of the family, though its slot already exists.
            if (f.parents.size() == 2) {
                engine::Log::Error(kTag, fmt::format("All parent slots are already set (family '{}', parent '{}')", record.id, p));
                continue;
            }
            f.parents.push_back(slot);
        }
        if (!f.parents.empty()) f.fixSlot = f.parents[0];
        if (f.parents.size() > 1) f.dynamicSlot = f.parents[1];
        f.children.reserve(record.children.size());
        for (size_t k = 0; k < record.children.size(); ++k)
            if (const int slot = slotOfMention[mention++]; slot >= 0) appendOnce(f.children, slot);
        f.familyMemberIds.reserve(f.parents.size() + f.children.size());
        // Parents come first, then children not already listed, so a slot given as both parent and
        // child is a member only once.
        f.familyMemberIds = f.parents;
        for (int child : f.children) appendOnce(f.familyMemberIds, child);
        familyLinkers_.push_back(std::move(f));
    }
    // This table leads from a person to the families where they are a parent; spouse walks and
    // width sums start from it. Both tables hold family indexes, so they are built after the
    // family list is complete.
    parentFamilies_.Build(slots, [&](auto add) {
        for (const auto& f : familyLinkers_)
            for (int p : f.parents) add(p, f.index);
    });
    // Unlike the table above, this one also counts the families where the person is a child, which
    // is what links generations when connections are followed.
    familiesOfSlot_.Build(slots, [&](auto add) {
        for (const auto& f : familyLinkers_)
            for (int m : f.familyMemberIds) add(m, f.index);
    });
}

// Gives ids in the order in which the constructor without a list numbers its persons: record by
// record, parents before children, first mention only.
std::vector<std::string> FamilyTreeLayout::PersonIdsInOrder(const std::vector<TreeFamilyRecord>& families) {
    std::vector<std::string> ids;
    std::unordered_map<std::string, bool> seen;
    auto add = [&](const std::string& id) {
        if (!id.empty() && seen.try_emplace(id, true).second) ids.push_back(id);
    };
    for (const auto& f : families) {
        for (const auto& p : f.parents) add(p);
        for (const auto& c : f.children) add(c);
    }
    return ids;
}

TreeLayoutResult FamilyTreeLayout::Run(engine::Random& random) {
    TreeLayoutResult result;
    // Logs the reason, stores it in the result and hands that result back. Anything filled in
    // before, such as unplacedFamilies, stays in it for the caller.
    auto refuse = [&](std::string why) {
        engine::Log::Error(kTag, why + ": the tree is not laid out");
        result.error = std::move(why);
        return result;
    };
    // This test must come first, because the connection search below starts by marking family 0.
    if (familyLinkers_.empty()) return refuse("The tree has no family");
    for (const auto& f : familyLinkers_)
        if (f.parents.empty()) return refuse(fmt::format("Family '{}' has no parent", f.id));
    // An island of families would be numbered apart from the rest and stand on top of it.
    result.unplacedFamilies = FamiliesNotConnectedToTheFirst();
    if (!result.unplacedFamilies.empty()) {
        std::string list;
        for (const auto& id : result.unplacedFamilies) list += (list.empty() ? "'" : ", '") + id + "'";
        return refuse("Families not connected to the first family: " + list);
    }

    // Grouping needs the generation numbers, the drawing order needs a family numbered 0, and
    // measuring needs both the groups and the spouse rows. Drawing comes after all of these.
    ManageGenerationIndexes();
    ManageFamilyGenerationList();
    if (!ManageExecutionOrder()) return refuse("No family is of the oldest generation");
    ManagePersonEdgeIds();
    ManageFamilyEdges(random);
    DrawFamilies();
    const int overlaps = PlaceFamiliesReachedThroughAChildCounted();
    if (settings_.removeUselessSpaceInLines)
        ManageUselessSpacesInTreeLines();
    else
        SeparateOverlappingSubtrees(overlaps);

    result.ok = true;
    return result;
}

// Walks from family 0 to any family sharing a member, whether as parent or child, and returns the
// ids of those not reached. At least one family must exist.
std::vector<std::string> FamilyTreeLayout::FamiliesNotConnectedToTheFirst() const {
    const auto& familiesOfSlot = familiesOfSlot_;
    std::vector<bool> reached(familyLinkers_.size(), false);
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        int f = stack.back();
        stack.pop_back();
        for (int m : familyLinkers_[f].familyMemberIds)
            for (int other : familiesOfSlot[m])
                if (!reached[other]) {
                    // Marking on push rather than on pop keeps a family that shares several
                    // members from entering the stack twice.
                    reached[other] = true;
                    stack.push_back(other);
                }
    }
    std::vector<std::string> unconnected;
    for (size_t i = 0; i < familyLinkers_.size(); ++i)
        if (!reached[i]) unconnected.push_back(familyLinkers_[i].id);
    return unconnected;
}

// ---- queries

int FamilyTreeLayout::SlotIndex(const std::string& slot) const {
    auto it = slotIndex_.find(slot);
    return it == slotIndex_.end() ? -1 : it->second;
}

// Returns an empty string for a slot out of range, including the -1 that SlotIndex gives for an
// unknown id.
std::string FamilyTreeLayout::SlotId(int slot) const {
    return slot < 0 || slot >= static_cast<int>(slotIds_.size()) ? std::string{} : slotIds_[slot];
}

const PersonLinker* FamilyTreeLayout::GetPersonLinkerById(const std::string& id) const { return NodeOfSlotIndex(SlotIndex(id)); }

const FamilyLinker* FamilyTreeLayout::GetFamilyLinkerById(const std::string& familyId) const { return GetFamilyLinker(FamilyIndex(familyId)); }

// A linear search, in which the first family wins if two records carry the same id; -1 means none
// has it.
int FamilyTreeLayout::FamilyIndex(const std::string& familyId) const {
    for (const auto& f : familyLinkers_)
        if (f.id == familyId) return f.index;
    return -1;
}

// A single id is a stricter question than several. {A} matches only a family whose sole parent is
// A, while {A, B} matches any family with A or B among its parents, so also A with C, or A alone.
bool FamilyTreeLayout::IsMatchingFamily(const FamilyLinker& family, const std::vector<std::string>& personIds) const {
    if (personIds.size() == 1) return family.parents.size() == 1 && family.parents[0] == SlotIndex(personIds[0]);
    for (int p : family.parents)
        if (Contains(personIds, slotIds_[p])) return true;
    return false;
}

// Finds through the parent table what IsMatchingFamily would accept, in family order. Unknown ids
// add nothing, and an empty list gives an empty result. The pointers lead into familyLinkers_.
std::vector<const FamilyLinker*> FamilyTreeLayout::GetMatchingFamilies(const std::vector<std::string>& personIds) const {
    std::vector<int> found;
    if (personIds.size() == 1) {
        int slot = SlotIndex(personIds[0]);
        if (slot >= 0)
            for (int f : parentFamilies_[slot])
                if (familyLinkers_[f].parents.size() == 1) found.push_back(f);
    } else {
        for (const auto& id : personIds) {
            int slot = SlotIndex(id);
            if (slot >= 0) found.insert(found.end(), parentFamilies_[slot].begin(), parentFamilies_[slot].end());
        }
        // A couple is found once through each partner, so the indexes are sorted to bring the
        // repeats together before they are removed.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    std::vector<const FamilyLinker*> result;
    result.reserve(found.size());
    for (int f : found) result.push_back(&familyLinkers_[f]);
    return result;
}

// Null has two meanings here: the index is out of range, or the child has a slot but no person
// linker.
PersonLinker* FamilyTreeLayout::Child(const FamilyLinker& family, int index) {
    if (index < 0 || index >= family.ChildCount()) return nullptr;
    return NodeOfSlotIndex(family.children[index]);
}

const PersonLinker* FamilyTreeLayout::Child(const FamilyLinker& family, int index) const {
    return const_cast<FamilyTreeLayout*>(this)->Child(family, index);
}

void FamilyTreeLayout::NumberGenerationsFromTheYoungest() { GenerationProcessor::SetFamilyGenerations(familyLinkers_); }

void FamilyTreeLayout::SetChildrenLine(const FamilyLinker& family, float line) { Mutable(&family)->Distance.childrenLine = line; }

// An unknown id gives a default vector, which is also what a known slot holds before its position
// is set, so the result alone does not tell the two apart.
engine::Vec3 FamilyTreeLayout::SlotPosition(const std::string& slot) const {
    int i = SlotIndex(slot);
    return i < 0 ? engine::Vec3{} : slotPositions_[i];
}

void FamilyTreeLayout::SetSlotPosition(const std::string& slot, engine::Vec3 position) {
    int i = SlotIndex(slot);
    if (i >= 0) slotPositions_[i] = position;
}

// The person remembers the line as a family index and a line index, and both are checked here. The
// returned pointer leads into that family's lines and lasts only as long as that vector is left
// unchanged.
const TreeLineSegment* FamilyTreeLayout::ChildLineToSlot(const PersonLinker& person) const {
    if (person.childLineFamily < 0 || person.childLineFamily >= static_cast<int>(familyLinkers_.size())) return nullptr;
    const auto& lines = familyLinkers_[person.childLineFamily].lines;
    return person.childLineIndex >= 0 && person.childLineIndex < static_cast<int>(lines.size()) ? &lines[person.childLineIndex] : nullptr;
}

// ---- generations and order

void FamilyTreeLayout::SetPersonGenerationIndex(const FamilyLinker& family, int generation) {
    for (int p : family.parents)
        if (auto* node = NodeOfSlotIndex(p)) node->generationIndex = generation;
    for (int c : family.children)
        if (auto* node = NodeOfSlotIndex(c)) node->generationIndex = generation + 1;
}

// Derives a family's number from a member numbered earlier. A parent's number is taken as it is
// and a child's less one; parents are asked first.
int FamilyTreeLayout::GetParentGenerationIndex(const FamilyLinker& family) {
    for (int p : family.parents)
        if (auto* node = NodeOfSlotIndex(p); node && node->generationIndex != PersonLinker::kUnnumbered)
            return node->generationIndex;
    for (int c : family.children)
        if (auto* node = NodeOfSlotIndex(c); node && node->generationIndex != PersonLinker::kUnnumbered)
            return node->generationIndex - 1;
    return PersonLinker::kUnnumbered;
}

// Counts from the first family as 0 and then shifts all numbers so that none of the families is
// below 0. If a parent of family 0 is a child in family 1, that person has 0, so family 1 becomes
// -1; after the shift family 1 has 0 and family 0 has 1.
void FamilyTreeLayout::ManageGenerationIndexes() {
    if (familyLinkers_.empty()) return;
    SetPersonGenerationIndex(familyLinkers_[0], 0);
    // Runs in record order, since a family takes its number from persons whom earlier records have
    // numbered.
    for (size_t i = 1; i < familyLinkers_.size(); ++i)
        SetPersonGenerationIndex(familyLinkers_[i], GetParentGenerationIndex(familyLinkers_[i]));
    int lowest = 0;
    for (auto& f : familyLinkers_) {
        auto* first = f.parents.empty() ? nullptr : NodeOfSlotIndex(f.parents[0]);
        f.familyGenerationIndex = first ? first->generationIndex : PersonLinker::kUnnumbered;
        lowest = std::min(lowest, f.familyGenerationIndex);
    }
    // Persons and families must shift by the same amount, or a family would no longer agree with
    // its first parent.
    for (auto& p : _personLinkers) p.generationIndex -= lowest;
    for (auto& f : familyLinkers_) f.familyGenerationIndex -= lowest;
}

void FamilyTreeLayout::ManageFamilyGenerationList() {
    familyGenerationIndexes.clear();
    _familyLinkersByGeneration.clear();
    for (const auto& f : familyLinkers_)
        if (std::find(familyGenerationIndexes.begin(), familyGenerationIndexes.end(), f.familyGenerationIndex) ==
            familyGenerationIndexes.end())
            familyGenerationIndexes.push_back(f.familyGenerationIndex);
    std::sort(familyGenerationIndexes.begin(), familyGenerationIndexes.end());
    // Groups run from oldest to youngest, with families in record order inside each. A group's
    // position is not its generation number if the numbers have gaps.
    for (int g : familyGenerationIndexes) {
        FamilyEdgesDictionary entry{g, {}};
        for (auto& f : familyLinkers_)
            if (f.familyGenerationIndex == g) entry.familyLinkers.push_back(&f);
        _familyLinkersByGeneration.push_back(std::move(entry));
    }
}

// Starts from the first family of generation 0 and returns false if there is none. If family 2 is
// that one and shares persons with 0 and 3, while 0 shares one with 1, the order is 2, 0, 1, 3.
bool FamilyTreeLayout::ManageExecutionOrder() {
    executionOrderList.clear();
    FamilyLinker* oldest = nullptr;
    for (auto& f : familyLinkers_)
        if (f.familyGenerationIndex == 0) {
            oldest = &f;
            break;
        }
    if (!oldest) return false;
    // Again and again, the first family not yet placed that shares a person with a placed one.
    const auto& familiesOfSlot = familiesOfSlot_;
    // std::greater puts the lowest family index on top, so record order decides between families
    // that are equally reachable.
    std::priority_queue<int, std::vector<int>, std::greater<>> candidates;
    std::vector<bool> slotReached(slotIds_.size(), false);
    auto place = [&](FamilyLinker& f) {
        f.linkingFamilyIsFound = true;
        executionOrderList.push_back(f.index);
        for (int slot : f.familyMemberIds) {
            // A slot's families need to be offered only once, however many placed families the
            // person belongs to.
            if (slotReached[slot]) continue;
            slotReached[slot] = true;
            for (int other : familiesOfSlot[slot])
                if (!familyLinkers_[other].linkingFamilyIsFound) candidates.push(other);
        }
    };
    place(*oldest);
    while (!candidates.empty()) {
        int next = candidates.top();
        candidates.pop();
        // A family can be queued through several persons, so it may already have been placed by
        // the time it is popped.
        if (!familyLinkers_[next].linkingFamilyIsFound) place(familyLinkers_[next]);
    }
    drawingPlace_.assign(familyLinkers_.size(), -1);
    // The inverse of the order list: the order 2, 0, 1, 3 gives the places 1, 2, 0, 3 for families
    // 0 to 3. A family not placed keeps -1.
    for (size_t i = 0; i < executionOrderList.size(); ++i) drawingPlace_[executionOrderList[i]] = static_cast<int>(i);
    return true;
}

// ---- spouse rows

void FamilyTreeLayout::ManagePersonEdgeIds() {
    // Who is already in the row or a side being built: marked per slot, cleared after each person.
    rowMarks_.assign(slotIds_.size(), 0);
    for (auto& marks : sideMarks_) marks.assign(slotIds_.size(), 0);
    for (size_t i = 0; i < _personLinkers.size(); ++i)
        _personLinkers[i].spouseLevel.spouseLevelIds = GetPersonEdgePersonIds(_personLinkers[i].personSlot);
}

// Returns everyone linked to the person through couples, at any distance, without the person. For
// couples C-A, A-me and me-B in record order, my row is A, C, B, with A and C on side A and B on
// side B.
std::vector<int> FamilyTreeLayout::GetPersonEdgePersonIds(int slot) {
    std::vector<int> sides[2];
    std::vector<int> ids;
    // The marks set by this walk are undone through the lists it filled, so the cost follows the
    // length of the row rather than the number of persons. This has to happen before the sides are
    // moved into the node.
    SetPersonEdgeIds_Recursive(slot, ids, slot, sides, 0);
    // The row holds each person once already: a person is added only when not marked.
    for (int x : ids) rowMarks_[x] = 0;
    for (int side = 0; side < 2; ++side)
        for (int x : sides[side]) sideMarks_[side][x] = 0;
    if (auto* node = NodeOfSlotIndex(slot)) {
        node->spouseLevel.spouseASideIds = std::move(sides[0]);
        node->spouseLevel.spouseBSideIds = std::move(sides[1]);
    }
    return ids;
}

// Visits both parents of each couple the slot belongs to, the slot itself included, so a visitor
// must cope with meeting its own starting point. Families with a single parent are passed over, as
// they link nobody.
template <class Visit>
void FamilyTreeLayout::ForEachParentOfCouples(int slot, Visit&& visit) {
    if (slot < 0) return;
    // The walks change spouse rows only, never a family's parents.
    for (int f : parentFamilies_[slot]) {
        const std::vector<int>& parents = familyLinkers_[f].parents;
        if (parents.size() < 2) continue;
        for (int x : parents) visit(x);
    }
}

// Goes depth first through couples and adds newly met persons to the row. The index counts the
// caller's direct spouses and matters only at the top level, where toCheck is the caller.
void FamilyTreeLayout::SetPersonEdgeIds_Recursive(int toCheck, std::vector<int>& ids, int caller, std::vector<int>* sideIds,
                                                  int index) {
    ForEachParentOfCouples(toCheck, [&](int x) {
        // A direct spouse already reached through an earlier one is marked and gets no letter.
        // With couples A-B, A-C and B-C, in that order, A has B as spouse A, and C merely joins
        // the row.
        if (x == caller || rowMarks_[x]) return;
        rowMarks_[x] = 1;
        ids.push_back(x);
        if (toCheck == caller) {
            // A direct spouse: the first two get a letter and a side; a third only joins the row.
            if (index < 2) {
                if (auto* node = NodeOfSlotIndex(caller)) {
                    auto& level = node->spouseLevel;
                    // Clearing at the first spouse starts the list afresh; it holds the lettered
                    // spouses only, so two at most.
                    if (index == 0) level.spouseIds.clear();
                    level.spouseIds.push_back(x);
                    (index == 0 ? level.spouseAId : level.spouseBId) = x;
                }
                SetPersonSideEdgeIds_Recursive(x, sideIds[index], caller, sideMarks_[index]);
            }
            ++index;
        }
        SetPersonEdgeIds_Recursive(x, ids, caller, sideIds, index);
    });
}

// Collects a spouse and everyone beyond them. The spouse gets listed too, being a parent in their
// own couples. Separate marks are needed because the row walk uses its own for the same persons.
void FamilyTreeLayout::SetPersonSideEdgeIds_Recursive(int toCheck, std::vector<int>& sideIds, int caller,
                                                      std::vector<char>& marks) {
    if (toCheck == caller) return;
    ForEachParentOfCouples(toCheck, [&](int x) {
        // The caller is never listed, so it is met again and again, and stops the walk each time.
        if (marks[x]) return;
        if (x != caller) {
            marks[x] = 1;
            sideIds.push_back(x);
        }
        SetPersonSideEdgeIds_Recursive(x, sideIds, caller, marks);
    });
}

// ---- measuring

void FamilyTreeLayout::ManageFamilyEdges(engine::Random& random) {
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e) {
        const auto& families = _familyLinkersByGeneration[e].familyLinkers;
        for (auto* f : families) SetFamilyWidth(*f);
        for (auto* f : families)
            for (int slot : f->familyMemberIds)
                if (auto* p = NodeOfSlotIndex(slot)) SetPersonABFamilyWidth(*p);
        for (auto* f : families) ConnectABSidesToLeftRightSides(*f);
        // Parents of the oldest generation are not placed by way of a family above them, so their
        // sides are set here, once their A and B widths are known.
        if (e == 0) AssignSidesLastGen(random);
        for (auto* f : families) SetChildLineWidth(*f);
        for (auto* f : families) SetFamilyLeftRightSideWidth(*f);
        for (auto* f : families) SetWidthToFamilyCenter(*f);
    }
}

// Adds the widths of the families matching the ids and one more person, leaving out those with the
// excluded parent; -1 excludes nobody. With no ids, only the families where that person is the
// sole parent count.
float FamilyTreeLayout::SumWidths(const std::vector<int>& ids, int also, int excludedParent) {
    // As GetMatchingFamilies(ids + also), summed in family order, without making either list.
    std::vector<int>& found = matchScratch_;
    found.clear();
    if (ids.empty()) {
        if (also >= 0)
            for (int f : parentFamilies_[also])
                if (familyLinkers_[f].parents.size() == 1) found.push_back(f);
    } else {
        auto add = [&](int slot) {
            if (slot >= 0) found.insert(found.end(), parentFamilies_[slot].begin(), parentFamilies_[slot].end());
        };
        for (int id : ids) add(id);
        add(also);
        std::sort(found.begin(), found.end());
        // Without this, a couple whose partners are both in the list would be counted twice.
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    float sum = 0;
    for (int f : found)
        if (excludedParent < 0 || !familyLinkers_[f].HasParent(excludedParent)) sum += familyLinkers_[f].Distance.leftEdge2RightEdge;
    return sum;
}

// Adds up the families of each child's spouse row plus the gaps between children. With P = 2 and C
// = 3, two children, one of them with a single spouse and a family of width 5, give 5 + 3 = 8. A
// childless family takes P.
void FamilyTreeLayout::SetFamilyWidth(FamilyLinker& family) {
    const float P = settings_.parent2ParentDistance, C = settings_.child2ChildDistance;
    const int n = family.ChildCount();
    float& width = family.Distance.leftEdge2RightEdge;
    if (n == 0) {
        width = P;
        return;
    }
    float sum = 0;
    size_t k = 1;
    for (int child : family.children) {
        const PersonLinker* c = NodeOfSlotIndex(child);
        // The child's spouse row with the child.
        const std::vector<int>* spouses = c ? &c->spouseLevel.spouseLevelIds : nullptr;
        const size_t row = (spouses ? spouses->size() : 0) + 1;
        if (row >= 2) sum += SumWidths(*spouses, child, -1);
        if (row >= 3) sum += 2 * P;
        // Keeps the row length of the last child, which is used below only when there is a single
        // child. With P = 2, an only child with one spouse and a family of width 5 gives 5 + 1 =
        // 6; a row of three with widths 5 and 4 gives 9 + 4 + 2 = 15.
        k = row;
    }
    if (n >= 2)
        width = sum + C * static_cast<float>(n - 1);
    else
        width = k == 1 ? P : k == 2 ? sum + P / 2 : k == 3 ? sum + P : sum;
}

// Each side leaves out families with the other lettered spouse, so the person's two couples are
// weighed apart. If the family with A has width 4 and the one with B has width 6, and there are no
// others, the sides are 4 and 6.
void FamilyTreeLayout::SetPersonABFamilyWidth(PersonLinker& person) {
    auto& s = person.spouseLevel;
    s.ASideFamilyWidth = SumWidths(s.spouseASideIds, person.personSlot, s.spouseBId);
    s.BSideFamilyWidth = SumWidths(s.spouseBSideIds, person.personSlot, s.spouseAId);
}

// First gives each child its sides, then spreads them outwards along the spouse rows. Were the two
// loops merged, setting a later child's sides could undo what an earlier walk had written for that
// person.
void FamilyTreeLayout::ConnectABSidesToLeftRightSides(FamilyLinker& family) {
    const int n = family.ChildCount();
    if (n == 0) return;
    for (int i = 0; i < n; ++i)
        if (auto* c = Child(family, i)) ConnectABSidesToLeftRightSides(*c, n, i);
    for (int i = 0; i < n; ++i) {
        auto* c = Child(family, i);
        if (!c || c->SpouseCount() == 0) continue;
        // Copies: the walks rewrite the sides of the persons they pass.
        const int left = c->spouseLevel.leftSideSpouseId, right = c->spouseLevel.rightSideSpouseId;
        if (c->SpouseCount() >= 2 || left >= 0) SetSideSpouseLevelIds(left, c->personSlot, true);
        if (c->SpouseCount() >= 2 || right >= 0) SetSideSpouseLevelIds(right, c->personSlot, false);
    }
}

// Turns the neutral A and B into left and right. A first child with several spouses has the
// heavier side on the left and a later child has it on the right, so the wide part points away
// from the elder siblings or outwards at the start.
void FamilyTreeLayout::ConnectABSidesToLeftRightSides(PersonLinker& person, int childCount, int childIndex) {
    auto& s = person.spouseLevel;
    bool aHeavier;
    // On equal positive widths the family with more children counts as heavier. If both widths are
    // 0, or the children are equal too, B does.
    if (s.ASideFamilyWidth > 0 && s.ASideFamilyWidth == s.BSideFamilyWidth)
        aHeavier = Children(person.AFamily()) > Children(person.BFamily());
    else
        aHeavier = s.ASideFamilyWidth > s.BSideFamilyWidth;
    const int heavy = aHeavier ? s.spouseAId : s.spouseBId;
    const int light = aHeavier ? s.spouseBId : s.spouseAId;
    const int spouses = person.SpouseCount();
    // With side widths A = 4 and B = 6, an only child gets B on the left and A on the right; a
    // later child with two spouses gets the reverse.
    if (childCount == 1 || (childIndex == 0 && spouses >= 2)) {
        s.leftSideSpouseId = heavy;
        s.rightSideSpouseId = light;
    } else if (spouses == 0) {
        return;
    } else if (childIndex == 0) {
        s.leftSideSpouseId = s.spouseAId;
        s.rightSideSpouseId = s.spouseBId;
    } else if (spouses == 1) {
        s.rightSideSpouseId = s.spouseAId;
        s.leftSideSpouseId = s.spouseBId;
    } else {
        s.rightSideSpouseId = heavy;
        s.leftSideSpouseId = light;
    }
}

// Walks outwards from a person, giving each spouse a neighbour on the inner side and, if they have
// exactly two spouses, one on the outer side. Going left from me along A and C: A gets me on the
// right and C on the left, then C gets A on the right and the walk ends.
void FamilyTreeLayout::SetSideSpouseLevelIds(int spouse, int me, bool left) {
    const int first = me;
    // A ring of spouses would walk for ever; no row is longer than the persons.
    for (size_t steps = 0; steps <= _personLinkers.size(); ++steps) {
        PersonLinker* s = NodeOfSlotIndex(spouse);
        if (!s) return;
        (left ? s->spouseLevel.rightSideSpouseId : s->spouseLevel.leftSideSpouseId) = me;
        if (s->SpouseCount() != 2) return;
        const int other = s->spouseLevel.spouseAId == me ? s->spouseLevel.spouseBId : s->spouseLevel.spouseAId;
        (left ? s->spouseLevel.leftSideSpouseId : s->spouseLevel.rightSideSpouseId) = other;
        me = s->personSlot;
        spouse = other;
    }
    engine::Log::Warning(kTag, fmt::format("The spouses of '{}' form a ring; their sides stop at its length", SlotId(first)));
}

// Lays out the oldest row from a randomly chosen person, so the result depends on the state of the
// generator. For a row of couples C-A, A-me and me-B, starting at C gives C, A, me, B from left to
// right, while starting at B gives the mirror image.
void FamilyTreeLayout::AssignSidesLastGen(engine::Random& random) {
    if (_familyLinkersByGeneration.empty()) return;
    std::vector<PersonLinker*> roots;
    for (auto* f : _familyLinkersByGeneration[0].familyLinkers) {
        if (f->familyGenerationIndex != 0) continue;
        for (int p : f->parents)
            if (auto* node = NodeOfSlotIndex(p); node && std::find(roots.begin(), roots.end(), node) == roots.end())
                roots.push_back(node);
    }
    if (roots.empty()) return;
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound.
    AssignSides(*roots[random.Range(0, static_cast<int>(roots.size()))]);
    // A second row of the oldest generation (parents met only through a child) gets its sides too.
    for (PersonLinker* root : roots)
        if (root->SpouseCount() > 0 && root->spouseLevel.leftSideSpouseId < 0 && root->spouseLevel.rightSideSpouseId < 0)
            AssignSides(*root);
}

// Spouse A goes to the right and spouse B to the left, whatever their widths; this differs from
// the choice made for children.
void FamilyTreeLayout::AssignSides(PersonLinker& person) {
    if (person.SpouseCount() == 0) return;
    RecursiveMethodToSide(&person, NodeOfSlotIndex(person.spouseLevel.spouseAId), true, 0);
    if (person.SpouseCount() >= 2) RecursiveMethodToSide(&person, NodeOfSlotIndex(person.spouseLevel.spouseBId), false, 0);
}

// Links two neighbours in both directions, then carries on the same way through the spouse's other
// lettered spouses. The depth limit bounds the recursion whatever the spouse lists contain.
void FamilyTreeLayout::RecursiveMethodToSide(PersonLinker* from, PersonLinker* spouse, bool right, int depth) {
    if (!spouse || depth > static_cast<int>(_personLinkers.size())) return;
    (right ? from->spouseLevel.rightSideSpouseId : from->spouseLevel.leftSideSpouseId) = spouse->personSlot;
    (right ? spouse->spouseLevel.leftSideSpouseId : spouse->spouseLevel.rightSideSpouseId) = from->personSlot;
    const auto beyond = spouse->spouseLevel.spouseIds;
    for (int id : beyond)
        if (id != from->personSlot) RecursiveMethodToSide(spouse, NodeOfSlotIndex(id), right, depth + 1);
}

// Measures the line from the first child to the last. Families of the outer children count only
// with the part that reaches inwards, those of middle children with their full width. The line is
// 0 for at most one child, and with C = 3 two children without spouses give 3.
void FamilyTreeLayout::SetChildLineWidth(FamilyLinker& family) {
    const float P = settings_.parent2ParentDistance, C = settings_.child2ChildDistance;
    const int n = family.ChildCount();
    float& line = family.Distance.childrenLine;
    if (n <= 1) {
        line = 0;
        return;
    }
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        PersonLinker* c = Child(family, i);
        if (!c) continue;
        const int spouses = c->SpouseCount();
        const FamilyLinker* LF = c->LeftFamily();
        const FamilyLinker* RF = c->RightFamily();
        if (i == 0) {
            // With P = 2 and Right(LF) = 1.5, a first child of three adds 0.5 but a first child of
            // two adds nothing, because there the limit is P. With Right(LF) = 3 both add 2.
            if (spouses == 1)
                sum += n == 2 ? (LF && Right(LF) >= P ? Right(LF) - P / 2 : 0) : (LF && Right(LF) > P / 2 ? Right(LF) - P / 2 : 0);
            else if (spouses >= 2)
                sum += RF ? Right(RF) + P / 2 : 0;
        } else if (i == n - 1) {
            if (spouses == 1)
                sum += n == 2 ? (RF && Width(RF) >= P ? Left(RF) - P / 2 : 0) : (RF && Width(RF) > P ? Left(RF) - P / 2 : 0);
            else if (spouses >= 2)
                sum += n == 2 ? (LF ? Left(LF) + P / 2 : 0) : (Right(LF) > P ? Left(LF) + 2 * P : P);
        } else {
            sum += c->GetMatchingFamilyWidth();
            const size_t k = c->spouseLevel.spouseLevelIds.size();
            // Here k counts the spouses without the child, so a middle child with three others in
            // the row adds one P.
            if (k >= 3) sum += P * static_cast<float>(k - 2);
        }
    }
    line = sum + C * static_cast<float>(n - 1);
}

// Splits the family's extent at its centre: half the children's line on each side, plus what the
// outer children's families add beyond it. Middle children add nothing here, as the line already
// spans them. SetChildLineWidth must have run for this family first.
void FamilyTreeLayout::SetFamilyLeftRightSideWidth(FamilyLinker& family) {
    const float P = settings_.parent2ParentDistance, h = P / 2;
    const int n = family.ChildCount();
    auto& d = family.Distance;
    if (n == 0) {
        d.leftEdge2Center = d.rightEdge2Center = h;
        return;
    }
    float L = 0, R = 0;
    for (int i = 0; i < n; ++i) {
        PersonLinker* c = Child(family, i);
        const int spouses = c ? c->SpouseCount() : 0;
        const FamilyLinker* LF = c ? c->LeftFamily() : nullptr;
        const FamilyLinker* RF = c ? c->RightFamily() : nullptr;
        if (n == 1) {
            if (spouses == 0) {
                L += h;
                R += h;
            } else if (spouses == 1 && c->spouseLevel.leftSideSpouseId >= 0) {
                float l = Left(LF), r = Right(LF);
                // With P = 2 and a childless couple, l and r are both 1, so L becomes 2 and R
                // becomes 1. Their sum of 3 equals the width SetFamilyWidth gives such a family, 2
                // + P / 2.
                L += l > h ? l + h : l == h ? P : h;
                R += r > h ? r - h : h;
            } else if (spouses == 1) {
                L += Left(RF) - h;
                R += Right(RF) + h;
            } else {
                L += (Left(RF) > h ? Left(RF) - h : 0) + Width(LF) + P;
                R += Right(RF) + h;
            }
        } else if (i == 0) {
            if (spouses == 1) L += Left(LF) + h;
        } else if (i == n - 1) {
            if (spouses == 0)
                R += c ? c->spouseLevel.GetLeftFamilyEdgeWidth() : 0;
            else if (spouses == 1)
                R += Right(RF) + h;
            else
                R += Right(LF) + h + Width(RF);
        }
    }
    d.leftEdge2Center = d.childrenLine / 2 + L;
    d.rightEdge2Center = d.childrenLine / 2 + R;
}

// Sets how far each child, and the spouses next to it, stand from the centres of their families on
// either side. It reads the edge distances of those families, so it comes last in the measuring of
// a generation.
void FamilyTreeLayout::SetWidthToFamilyCenter(FamilyLinker& family) {
    const float P = settings_.parent2ParentDistance;
    const int n = family.ChildCount();
    for (int i = 0; i < n; ++i) {
        PersonLinker* c = Child(family, i);
        if (!c) continue;
        if (CentreSide side = CentreSideOf(n, i, *c); side == CentreSide::None)
            c->spouseLevel.rightFamilyCenterWidth = c->spouseLevel.leftFamilyCenterWidth = P / 2;
        else
            ManageSide(c, false, side == CentreSide::Left);
        // Copies: ManageSide may not change them, but the lookups below must see the values of this pass.
        const int left = c->spouseLevel.leftSideSpouseId, right = c->spouseLevel.rightSideSpouseId;
        // Spouses are handled with isSpouse set, so ManageSide also takes in the next person
        // further out on the same side.
        if (left >= 0) ManageSide(NodeOfSlotIndex(left), true, true);
        if (right >= 0) ManageSide(NodeOfSlotIndex(right), true, false);
    }
    // Only the oldest generation goes on from here. The loop looks for a parent whose right
    // neighbour has someone to the right as well; with P = 2 and Left(rf) = 3, that neighbour gets
    // a left centre width of 3 + 4 = 7.
    if (family.familyGenerationIndex != 0) return;
    for (int q : family.parents) {
        PersonLinker* Q = NodeOfSlotIndex(q);
        if (!Q || Q->SpouseCount() == 0 || Q->spouseLevel.rightSideSpouseId < 0) continue;
        PersonLinker* R = NodeOfSlotIndex(Q->spouseLevel.rightSideSpouseId);
        if (!R || R->spouseLevel.rightSideSpouseId < 0) continue;
        if (const FamilyLinker* rf = R->RightFamily()) R->spouseLevel.leftFamilyCenterWidth = Left(rf) + 2 * P;
    }
}

// Gives a person with exactly two spouses a short distance of P / 2 on one side and a long one on
// the other, with left choosing the long side. For a spouse it repeats this for one more person
// outwards and no further.
void FamilyTreeLayout::ManageSide(PersonLinker* person, bool isSpouse, bool left) {
    const float P = settings_.parent2ParentDistance, h = P / 2;
    auto step = [&](PersonLinker* p) {
        if (!p || p->SpouseCount() != 2) return false;
        const FamilyLinker* LF = p->LeftFamily();
        const FamilyLinker* RF = p->RightFamily();
        auto& s = p->spouseLevel;
        if (left && LF && Width(LF) >= P && Children(RF) >= 1) {
            s.rightFamilyCenterWidth = h;
            // The long side must make room for the inner halves of both families. With P = 2,
            // Right(LF) = 3, Left(RF) = 2 and two children in RF, it is 3 + 2 + 1 = 6, while the
            // right side gets 1.
            s.leftFamilyCenterWidth = Right(LF) + Left(RF) + (Left(RF) >= h && Children(RF) >= 2 ? h : 0);
        } else if (!left && RF && Width(RF) >= P && Children(LF) >= 1) {
            s.leftFamilyCenterWidth = h;
            s.rightFamilyCenterWidth = Left(RF) + Right(LF) + (Right(LF) >= h && Children(LF) >= 2 ? h : 0);
        }
        // True means that the person has two spouses, not that a width was set. If neither case
        // applies, the former widths stay and the walk still goes on to the next person.
        return true;
    };
    if (!step(person) || !isSpouse) return;
    const int next = left ? person->spouseLevel.leftSideSpouseId : person->spouseLevel.rightSideSpouseId;
    if (next >= 0) step(NodeOfSlotIndex(next));
}

}  // namespace kinloom
