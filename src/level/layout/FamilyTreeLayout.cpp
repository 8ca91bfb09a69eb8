#include "level/layout/FamilyTreeLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <queue>

#include "engine/Log.h"
#include "engine/Random.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Layout";

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AppendOnce(std::vector<std::string>& list, const std::string& value) {
    if (!value.empty() && !Contains(list, value)) list.push_back(value);
}

float Width(const FamilyLinker* f) { return f ? f->Distance.leftEdge2RightEdge : 0.f; }
float Left(const FamilyLinker* f) { return f ? f->Distance.leftEdge2Center : 0.f; }
float Right(const FamilyLinker* f) { return f ? f->Distance.rightEdge2Center : 0.f; }
int Children(const FamilyLinker* f) { return f ? f->ChildCount() : 0; }

// Which of its two families' centres a child of n at index i adjusts: the first and an only child look
// left, the last and married middle children right, and a spouseless middle child keeps both at half.
enum class CentreSide { Left, Right, None };
CentreSide CentreSideOf(int n, int i, const PersonLinker& child) {
    if (n == 1 || i == 0) return CentreSide::Left;
    if (n == 2 || i == n - 1 || child.SpouseCount() > 0) return CentreSide::Right;
    return CentreSide::None;
}

}  // namespace

FamilyTreeLayout::FamilyTreeLayout(std::vector<std::string> personIds, std::vector<TreeFamilyRecord> families,
                                   TreeLayoutSettings settings)
    : settings_(settings) {
    auto addSlot = [&](const std::string& id) {
        if (id.empty()) return;
        if (slotIndex_.emplace(id, static_cast<int>(slotIds_.size())).second) slotIds_.push_back(id);
    };
    for (const auto& f : families) {
        for (const auto& p : f.parents) addSlot(p);
        for (const auto& c : f.children) addSlot(c);
    }
    for (const auto& id : personIds) addSlot(id);
    const size_t slots = slotIds_.size();
    slotPositions_.assign(slots, {});
    nodeOfSlot_.assign(slots, -1);
    parentFamilies_.assign(slots, {});
    drawnFamiliesOfSlot_.assign(slots, {});

    _personLinkers.reserve(personIds.size());
    for (auto& id : personIds) {
        int slot = SlotIndex(id);
        if (slot < 0 || nodeOfSlot_[slot] >= 0) continue;
        nodeOfSlot_[slot] = static_cast<int>(_personLinkers.size());
        _personLinkers.emplace_back(*this, id, slot);
    }

    connectors_.reserve(families.size());
    isDrawn_.assign(families.size(), false);
    familyLinkers.reserve(families.size());
    for (auto& record : families) {
        const int index = static_cast<int>(connectors_.size());
        Connector c;
        c.familyId = record.id;
        std::vector<std::string> parents;
        for (const auto& p : record.parents) {
            if (p.empty() || Contains(parents, p)) continue;
            if (parents.size() == 2) {
                engine::Log::Error(kTag, fmt::format("All parent slots are already set (family '{}', parent '{}')", record.id, p));
                continue;
            }
            parents.push_back(p);
        }
        if (!parents.empty()) c.fixParentSlot = parents[0];
        if (parents.size() > 1) c.dynamicParentSlot = parents[1];
        for (const auto& child : record.children)
            if (!child.empty() && !Contains(c.childSlots, child)) c.childSlots.push_back(child);

        FamilyLinker f;
        f.id = record.id;
        f.familyConnector = index;
        f.parents = parents;
        f.children = c.childSlots;
        f.familyMemberIds = parents;
        for (const auto& child : c.childSlots) AppendOnce(f.familyMemberIds, child);
        for (const auto& p : parents) parentFamilies_[SlotIndex(p)].push_back(index);
        connectors_.push_back(std::move(c));
        familyLinkers.push_back(std::move(f));
    }
}

FamilyTreeLayout::FamilyTreeLayout(const std::vector<TreeFamilyRecord>& families, TreeLayoutSettings settings)
    : FamilyTreeLayout(PersonIdsInOrder(families), families, settings) {}

std::vector<std::string> FamilyTreeLayout::PersonIdsInOrder(const std::vector<TreeFamilyRecord>& families) {
    std::vector<std::string> ids;
    std::unordered_map<std::string, bool> seen;
    auto add = [&](const std::string& id) {
        if (!id.empty() && seen.emplace(id, true).second) ids.push_back(id);
    };
    for (const auto& f : families) {
        for (const auto& p : f.parents) add(p);
        for (const auto& c : f.children) add(c);
    }
    return ids;
}

TreeLayoutResult FamilyTreeLayout::Run(engine::Random& random) {
    TreeLayoutResult result;
    auto refuse = [&](std::string why) {
        engine::Log::Error(kTag, why + ": the tree is not laid out");
        result.error = std::move(why);
        return result;
    };
    if (familyLinkers.empty()) return refuse("The tree has no family");
    for (const auto& f : familyLinkers)
        if (f.parents.empty()) return refuse(fmt::format("Family '{}' has no parent", f.id));
    // An island of families would be numbered apart from the rest and stand on top of it.
    result.unplacedFamilies = FamiliesNotConnectedToTheFirst();
    if (!result.unplacedFamilies.empty()) {
        std::string list;
        for (const auto& id : result.unplacedFamilies) list += (list.empty() ? "'" : ", '") + id + "'";
        return refuse("Families not connected to the first family: " + list);
    }

    ManageGenerationIndexes();
    ManageFamilyGenerationList();
    if (!ManageExecutionOrder()) return refuse("No family is of the oldest generation");
    ManagePersonEdgeIds();
    ManageFamilyEdges(random);
    DrawFamilies();
    PlaceFamiliesReachedThroughAChild();
    if (settings_.removeUselessSpaceInLines)
        ManageUselessSpacesInTreeLines();
    else
        SeparateOverlappingSubtrees();

    result.ok = true;
    return result;
}

std::vector<std::vector<int>> FamilyTreeLayout::FamiliesOfSlots() const {
    std::vector<std::vector<int>> families(slotIds_.size());
    for (const auto& f : familyLinkers)
        for (const auto& m : f.familyMemberIds) families[SlotIndex(m)].push_back(f.familyConnector);
    return families;
}

std::vector<std::string> FamilyTreeLayout::FamiliesNotConnectedToTheFirst() const {
    const auto familiesOfSlot = FamiliesOfSlots();
    std::vector<bool> reached(familyLinkers.size(), false);
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        int f = stack.back();
        stack.pop_back();
        for (const auto& m : familyLinkers[f].familyMemberIds)
            for (int other : familiesOfSlot[SlotIndex(m)])
                if (!reached[other]) {
                    reached[other] = true;
                    stack.push_back(other);
                }
    }
    std::vector<std::string> unconnected;
    for (size_t i = 0; i < familyLinkers.size(); ++i)
        if (!reached[i]) unconnected.push_back(familyLinkers[i].id);
    return unconnected;
}

// ---- queries

int FamilyTreeLayout::SlotIndex(const std::string& slot) const {
    auto it = slotIndex_.find(slot);
    return it == slotIndex_.end() ? -1 : it->second;
}

PersonLinker* FamilyTreeLayout::NodeOfSlotIndex(int slot) {
    if (slot < 0) return nullptr;
    int node = nodeOfSlot_[slot];
    return node < 0 ? nullptr : &_personLinkers[node];
}

PersonLinker* FamilyTreeLayout::GetPersonLinkerById(const std::string& id) { return NodeOfSlotIndex(SlotIndex(id)); }

FamilyLinker* FamilyTreeLayout::GetFamilyLinkerById(const std::string& familyId) {
    for (auto& f : familyLinkers)
        if (f.id == familyId) return &f;
    return nullptr;
}

int FamilyTreeLayout::ConnectorIndex(const std::string& familyId) const {
    for (size_t i = 0; i < connectors_.size(); ++i)
        if (connectors_[i].familyId == familyId) return static_cast<int>(i);
    return -1;
}

bool FamilyTreeLayout::IsMatchingFamily(const FamilyLinker& family, const std::vector<std::string>& personIds) const {
    if (personIds.size() == 1) return family.parents.size() == 1 && family.parents[0] == personIds[0];
    for (const auto& p : family.parents)
        if (Contains(personIds, p)) return true;
    return false;
}

std::vector<FamilyLinker*> FamilyTreeLayout::GetMatchingFamilies(const std::vector<std::string>& personIds) {
    std::vector<int> found;
    if (personIds.size() == 1) {
        int slot = SlotIndex(personIds[0]);
        if (slot >= 0)
            for (int f : parentFamilies_[slot])
                if (familyLinkers[f].parents.size() == 1) found.push_back(f);
    } else {
        for (const auto& id : personIds) {
            int slot = SlotIndex(id);
            if (slot >= 0) found.insert(found.end(), parentFamilies_[slot].begin(), parentFamilies_[slot].end());
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    std::vector<FamilyLinker*> result;
    result.reserve(found.size());
    for (int f : found) result.push_back(&familyLinkers[f]);
    return result;
}

PersonLinker* FamilyTreeLayout::Child(const FamilyLinker& family, int index) {
    if (index < 0 || index >= family.ChildCount()) return nullptr;
    return GetPersonLinkerById(family.children[index]);
}

engine::Vec3 FamilyTreeLayout::SlotPosition(const std::string& slot) const {
    int i = SlotIndex(slot);
    return i < 0 ? engine::Vec3{} : slotPositions_[i];
}

void FamilyTreeLayout::SetSlotPosition(const std::string& slot, engine::Vec3 position) {
    int i = SlotIndex(slot);
    if (i >= 0) slotPositions_[i] = position;
}

const TreeLineSegment* FamilyTreeLayout::ChildLineToSlot(const PersonLinker& person) const {
    if (person.childLineConnector < 0 || person.childLineConnector >= static_cast<int>(connectors_.size())) return nullptr;
    const auto& lines = connectors_[person.childLineConnector].lines;
    return person.childLineIndex >= 0 && person.childLineIndex < static_cast<int>(lines.size()) ? &lines[person.childLineIndex] : nullptr;
}

// ---- generations and order

void FamilyTreeLayout::SetPersonGenerationIndex(const FamilyLinker& family, int generation) {
    for (const auto& p : family.parents)
        if (auto* node = GetPersonLinkerById(p)) node->generationIndex = generation;
    for (const auto& c : family.children)
        if (auto* node = GetPersonLinkerById(c)) node->generationIndex = generation + 1;
}

int FamilyTreeLayout::GetParentGenerationIndex(const FamilyLinker& family) {
    for (const auto& p : family.parents)
        if (auto* node = GetPersonLinkerById(p); node && node->generationIndex != PersonLinker::kUnnumbered)
            return node->generationIndex;
    for (const auto& c : family.children)
        if (auto* node = GetPersonLinkerById(c); node && node->generationIndex != PersonLinker::kUnnumbered)
            return node->generationIndex - 1;
    return PersonLinker::kUnnumbered;
}

void FamilyTreeLayout::ManageGenerationIndexes() {
    if (familyLinkers.empty()) return;
    SetPersonGenerationIndex(familyLinkers[0], 0);
    for (size_t i = 1; i < familyLinkers.size(); ++i)
        SetPersonGenerationIndex(familyLinkers[i], GetParentGenerationIndex(familyLinkers[i]));
    int lowest = 0;
    for (auto& f : familyLinkers) {
        auto* first = f.parents.empty() ? nullptr : GetPersonLinkerById(f.parents[0]);
        f.familyGenerationIndex = first ? first->generationIndex : PersonLinker::kUnnumbered;
        lowest = std::min(lowest, f.familyGenerationIndex);
    }
    for (auto& p : _personLinkers) p.generationIndex -= lowest;
    for (auto& f : familyLinkers) f.familyGenerationIndex -= lowest;
}

void FamilyTreeLayout::ManageFamilyGenerationList() {
    familyGenerationIndexes.clear();
    _familyLinkersByGeneration.clear();
    for (const auto& f : familyLinkers)
        if (std::find(familyGenerationIndexes.begin(), familyGenerationIndexes.end(), f.familyGenerationIndex) ==
            familyGenerationIndexes.end())
            familyGenerationIndexes.push_back(f.familyGenerationIndex);
    std::sort(familyGenerationIndexes.begin(), familyGenerationIndexes.end());
    for (int g : familyGenerationIndexes) {
        FamilyEdgesDictionary entry{g, {}};
        for (auto& f : familyLinkers)
            if (f.familyGenerationIndex == g) entry.familyLinkers.push_back(&f);
        _familyLinkersByGeneration.push_back(std::move(entry));
    }
}

bool FamilyTreeLayout::ManageExecutionOrder() {
    executionOrderList.clear();
    FamilyLinker* oldest = nullptr;
    for (auto& f : familyLinkers)
        if (f.familyGenerationIndex == 0) {
            oldest = &f;
            break;
        }
    if (!oldest) return false;
    // Again and again, the first family not yet placed that shares a person with a placed one.
    const auto familiesOfSlot = FamiliesOfSlots();
    std::priority_queue<int, std::vector<int>, std::greater<>> candidates;
    std::vector<bool> slotReached(slotIds_.size(), false);
    auto place = [&](FamilyLinker& f) {
        f.linkingFamilyIsFound = true;
        executionOrderList.push_back(f.familyConnector);
        for (const auto& m : f.familyMemberIds) {
            int slot = SlotIndex(m);
            if (slotReached[slot]) continue;
            slotReached[slot] = true;
            for (int other : familiesOfSlot[slot])
                if (!familyLinkers[other].linkingFamilyIsFound) candidates.push(other);
        }
    };
    place(*oldest);
    while (!candidates.empty()) {
        int next = candidates.top();
        candidates.pop();
        if (!familyLinkers[next].linkingFamilyIsFound) place(familyLinkers[next]);
    }
    return true;
}

// ---- spouse rows

void FamilyTreeLayout::ManagePersonEdgeIds() {
    for (size_t i = 0; i < _personLinkers.size(); ++i)
        _personLinkers[i].spouseLevel.spouseLevelIds = GetPersonEdgePersonIds(_personLinkers[i].id);
}

std::vector<std::string> FamilyTreeLayout::GetPersonEdgePersonIds(const std::string& id) {
    std::vector<std::string> sides[2];
    std::vector<std::string> ids;
    SetPersonEdgeIds_Recursive(id, ids, id, sides, 0);
    if (auto* node = GetPersonLinkerById(id)) {
        node->spouseLevel.spouseASideIds = sides[0];
        node->spouseLevel.spouseBSideIds = sides[1];
    }
    std::vector<std::string> unique;
    for (const auto& x : ids) AppendOnce(unique, x);
    return unique;
}

void FamilyTreeLayout::SetPersonEdgeIds_Recursive(const std::string& idToCheck, std::vector<std::string>& ids,
                                                  const std::string& callerId, std::vector<std::string>* sideIds,
                                                  int index) {
    ForEachParentOfCouples(idToCheck, [&](const std::string& x) {
        if (x == callerId || Contains(ids, x)) return;
        ids.push_back(x);
        if (idToCheck == callerId) {
            // A direct spouse: the first two get a letter and a side; a third only joins the row.
            if (index < 2) {
                if (auto* caller = GetPersonLinkerById(callerId)) {
                    auto& level = caller->spouseLevel;
                    if (index == 0) level.spouseIds.clear();
                    level.spouseIds.push_back(x);
                    (index == 0 ? level.spouseAId : level.spouseBId) = x;
                }
                SetPersonSideEdgeIds_Recursive(x, sideIds[index], callerId);
            }
            ++index;
        }
        SetPersonEdgeIds_Recursive(x, ids, callerId, sideIds, index);
    });
}

void FamilyTreeLayout::SetPersonSideEdgeIds_Recursive(const std::string& idToCheck, std::vector<std::string>& sideIds,
                                                      const std::string& callerId) {
    if (idToCheck == callerId) return;
    ForEachParentOfCouples(idToCheck, [&](const std::string& x) {
        if (Contains(sideIds, x)) return;
        if (x != callerId) sideIds.push_back(x);
        SetPersonSideEdgeIds_Recursive(x, sideIds, callerId);
    });
}

void FamilyTreeLayout::ForEachParentOfCouples(const std::string& id, const std::function<void(const std::string&)>& visit) {
    int slot = SlotIndex(id);
    if (slot < 0) return;
    for (int f : parentFamilies_[slot]) {
        // A copy: the visit may look the person's families up again.
        const std::vector<std::string> parents = familyLinkers[f].parents;
        if (parents.size() < 2) continue;
        for (const auto& x : parents) visit(x);
    }
}

// ---- measuring

void FamilyTreeLayout::ManageFamilyEdges(engine::Random& random) {
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e) {
        const auto& families = _familyLinkersByGeneration[e].familyLinkers;
        for (auto* f : families) SetFamilyWidth(*f);
        for (auto* f : families)
            for (const auto& id : f->familyMemberIds)
                if (auto* p = GetPersonLinkerById(id)) SetPersonABFamilyWidth(*p);
        for (auto* f : families) ConnectABSidesToLeftRightSides(*f);
        if (e == 0) AssignSidesLastGen(random);
        for (auto* f : families) SetChildLineWidth(*f);
        for (auto* f : families) SetFamilyLeftRightSideWidth(*f);
        for (auto* f : families) SetWidthToFamilyCenter(*f);
    }
}

float FamilyTreeLayout::SumWidths(const std::vector<std::string>& ids, const std::string& excludedParent) {
    float sum = 0;
    for (auto* f : GetMatchingFamilies(ids))
        if (excludedParent.empty() || !f->HasParent(excludedParent)) sum += f->Distance.leftEdge2RightEdge;
    return sum;
}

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
    for (const auto& child : family.children) {
        std::vector<std::string> row;
        if (auto* c = GetPersonLinkerById(child)) row = c->spouseLevel.spouseLevelIds;
        row.push_back(child);
        if (row.size() >= 2) sum += SumWidths(row, {});
        if (row.size() >= 3) sum += 2 * P;
        k = row.size();
    }
    if (n >= 2)
        width = sum + C * static_cast<float>(n - 1);
    else
        width = k == 1 ? P : k == 2 ? sum + P / 2 : k == 3 ? sum + P : sum;
}

void FamilyTreeLayout::SetPersonABFamilyWidth(PersonLinker& person) {
    auto& s = person.spouseLevel;
    auto a = s.spouseASideIds;
    a.push_back(person.id);
    s.ASideFamilyWidth = SumWidths(a, s.spouseBId);
    auto b = s.spouseBSideIds;
    b.push_back(person.id);
    s.BSideFamilyWidth = SumWidths(b, s.spouseAId);
}

void FamilyTreeLayout::ConnectABSidesToLeftRightSides(FamilyLinker& family) {
    const int n = family.ChildCount();
    if (n == 0) return;
    for (int i = 0; i < n; ++i)
        if (auto* c = Child(family, i)) ConnectABSidesToLeftRightSides(*c, n, i);
    for (int i = 0; i < n; ++i) {
        auto* c = Child(family, i);
        if (!c || c->SpouseCount() == 0) continue;
        // Copies: the walks rewrite the sides of the persons they pass.
        const std::string left = c->spouseLevel.leftSideSpouseId, right = c->spouseLevel.rightSideSpouseId;
        if (c->SpouseCount() >= 2 || !left.empty()) SetSideSpouseLevelIds(left, c->id, true);
        if (c->SpouseCount() >= 2 || !right.empty()) SetSideSpouseLevelIds(right, c->id, false);
    }
}

void FamilyTreeLayout::ConnectABSidesToLeftRightSides(PersonLinker& person, int childCount, int childIndex) {
    auto& s = person.spouseLevel;
    bool aHeavier;
    if (s.ASideFamilyWidth > 0 && s.ASideFamilyWidth == s.BSideFamilyWidth)
        aHeavier = Children(person.AFamily()) > Children(person.BFamily());
    else
        aHeavier = s.ASideFamilyWidth > s.BSideFamilyWidth;
    const std::string& heavy = aHeavier ? s.spouseAId : s.spouseBId;
    const std::string& light = aHeavier ? s.spouseBId : s.spouseAId;
    const int spouses = person.SpouseCount();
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

void FamilyTreeLayout::SetSideSpouseLevelIds(const std::string& spouseId, const std::string& myId, bool left) {
    std::string spouse = spouseId, me = myId;
    // A ring of spouses would walk for ever; no row is longer than the persons.
    for (size_t steps = 0; steps <= _personLinkers.size(); ++steps) {
        PersonLinker* s = GetPersonLinkerById(spouse);
        if (!s) return;
        (left ? s->spouseLevel.rightSideSpouseId : s->spouseLevel.leftSideSpouseId) = me;
        if (s->SpouseCount() != 2) return;
        std::string other = s->spouseLevel.spouseAId == me ? s->spouseLevel.spouseBId : s->spouseLevel.spouseAId;
        (left ? s->spouseLevel.leftSideSpouseId : s->spouseLevel.rightSideSpouseId) = other;
        me = s->id;
        spouse = other;
    }
    engine::Log::Warning(kTag, fmt::format("The spouses of '{}' form a ring; their sides stop at its length", myId));
}

void FamilyTreeLayout::AssignSidesLastGen(engine::Random& random) {
    if (_familyLinkersByGeneration.empty()) return;
    std::vector<PersonLinker*> roots;
    for (auto* f : _familyLinkersByGeneration[0].familyLinkers) {
        if (f->familyGenerationIndex != 0) continue;
        for (const auto& p : f->parents)
            if (auto* node = GetPersonLinkerById(p); node && std::find(roots.begin(), roots.end(), node) == roots.end())
                roots.push_back(node);
    }
    if (roots.empty()) return;
    AssignSides(*roots[random.Range(0, static_cast<int>(roots.size()))]);
    // A second row of the oldest generation (parents met only through a child) gets its sides too.
    for (PersonLinker* root : roots)
        if (root->SpouseCount() > 0 && root->spouseLevel.leftSideSpouseId.empty() && root->spouseLevel.rightSideSpouseId.empty())
            AssignSides(*root);
}

void FamilyTreeLayout::AssignSides(PersonLinker& person) {
    if (person.SpouseCount() == 0) return;
    RecursiveMethodToSide(&person, GetPersonLinkerById(person.spouseLevel.spouseAId), true, 0);
    if (person.SpouseCount() >= 2) RecursiveMethodToSide(&person, GetPersonLinkerById(person.spouseLevel.spouseBId), false, 0);
}

void FamilyTreeLayout::RecursiveMethodToSide(PersonLinker* from, PersonLinker* spouse, bool right, int depth) {
    if (!spouse || depth > static_cast<int>(_personLinkers.size())) return;
    (right ? from->spouseLevel.rightSideSpouseId : from->spouseLevel.leftSideSpouseId) = spouse->id;
    (right ? spouse->spouseLevel.leftSideSpouseId : spouse->spouseLevel.rightSideSpouseId) = from->id;
    const auto beyond = spouse->spouseLevel.spouseIds;
    for (const auto& id : beyond)
        if (id != from->id) RecursiveMethodToSide(spouse, GetPersonLinkerById(id), right, depth + 1);
}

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
        FamilyLinker* LF = c->LeftFamily();
        FamilyLinker* RF = c->RightFamily();
        if (i == 0) {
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
            if (k >= 3) sum += P * static_cast<float>(k - 2);
        }
    }
    line = sum + C * static_cast<float>(n - 1);
}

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
        FamilyLinker* LF = c ? c->LeftFamily() : nullptr;
        FamilyLinker* RF = c ? c->RightFamily() : nullptr;
        if (n == 1) {
            if (spouses == 0) {
                L += h;
                R += h;
            } else if (spouses == 1 && !c->spouseLevel.leftSideSpouseId.empty()) {
                float l = Left(LF), r = Right(LF);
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
        const std::string left = c->spouseLevel.leftSideSpouseId, right = c->spouseLevel.rightSideSpouseId;
        if (!left.empty()) ManageSide(GetPersonLinkerById(left), true, true);
        if (!right.empty()) ManageSide(GetPersonLinkerById(right), true, false);
    }
    if (family.familyGenerationIndex != 0) return;
    for (const auto& q : family.parents) {
        PersonLinker* Q = GetPersonLinkerById(q);
        if (!Q || Q->SpouseCount() == 0 || Q->spouseLevel.rightSideSpouseId.empty()) continue;
        PersonLinker* R = GetPersonLinkerById(Q->spouseLevel.rightSideSpouseId);
        if (!R || R->spouseLevel.rightSideSpouseId.empty()) continue;
        if (FamilyLinker* rf = R->RightFamily()) R->spouseLevel.leftFamilyCenterWidth = Left(rf) + 2 * P;
    }
}

void FamilyTreeLayout::ManageSide(PersonLinker* person, bool isSpouse, bool left) {
    const float P = settings_.parent2ParentDistance, h = P / 2;
    auto step = [&](PersonLinker* p) {
        if (!p || p->SpouseCount() != 2) return false;
        FamilyLinker* LF = p->LeftFamily();
        FamilyLinker* RF = p->RightFamily();
        auto& s = p->spouseLevel;
        if (left && LF && Width(LF) >= P && Children(RF) >= 1) {
            s.rightFamilyCenterWidth = h;
            s.leftFamilyCenterWidth = Right(LF) + Left(RF) + (Left(RF) >= h && Children(RF) >= 2 ? h : 0);
        } else if (!left && RF && Width(RF) >= P && Children(LF) >= 1) {
            s.leftFamilyCenterWidth = h;
            s.rightFamilyCenterWidth = Left(RF) + Right(LF) + (Right(LF) >= h && Children(LF) >= 2 ? h : 0);
        }
        return true;
    };
    if (!step(person) || !isSpouse) return;
    const std::string& next = left ? person->spouseLevel.leftSideSpouseId : person->spouseLevel.rightSideSpouseId;
    if (!next.empty()) step(GetPersonLinkerById(next));
}

// ---- drawing

void FamilyTreeLayout::DrawFamilies() {
    for (int c : executionOrderList) GenerateFamily(c);
}

void FamilyTreeLayout::GenerateFamily(int index) {
    if (index < 0 || index >= static_cast<int>(connectors_.size())) return;
    Connector& c = connectors_[index];
    if (c.fixParentSlot.empty()) {
        engine::Log::Error(kTag, fmt::format("Fill `Fix Parent Slot` property first! (family '{}')", c.familyId));
        return;
    }
    // The first family drawn that holds one of the parents decides the anchor.
    std::string matching;
    bool found = false;
    size_t first = std::numeric_limits<size_t>::max();
    for (const std::string* parent : {&c.fixParentSlot, &c.dynamicParentSlot})
        if (int slot = parent->empty() ? -1 : SlotIndex(*parent); slot >= 0 && !drawnFamiliesOfSlot_[slot].empty())
            first = std::min(first, drawnFamiliesOfSlot_[slot].front());
    // Parents met only through a child (a spouse's parents) stand above that child, which keeps its place.
    if (first == std::numeric_limits<size_t>::max() && c.anchorChild < 0)
        for (size_t k = 0; k < c.childSlots.size(); ++k)
            if (int slot = SlotIndex(c.childSlots[k]); slot >= 0 && !drawnFamiliesOfSlot_[slot].empty()) {
                c.anchorChild = static_cast<int>(k);
                break;
            }
    if (c.anchorChild >= 0 && c.anchorChild < static_cast<int>(c.childSlots.size())) {
        const engine::Vec3 child = SlotPosition(c.childSlots[c.anchorChild]);
        c.anchorChildX = child.x;
        const float up = settings_.parent2ChildDistance + settings_.childLineHeight;
        SetSlotPosition(c.fixParentSlot, {child.x + c.anchorOffset, child.y + up, child.z});
        DrawAgainst(index, c.fixParentSlot);
    } else if (first != std::numeric_limits<size_t>::max()) {
        const Connector& g = connectors_[generatedFamilies[first]];
        std::string noted;
        for (const auto& child : g.childSlots)
            if (c.IsParent(child)) {
                noted = child;
                break;
            }
        if (c.IsParent(g.fixParentSlot))
            matching = g.fixParentSlot;
        else if (c.IsParent(g.dynamicParentSlot))
            matching = g.dynamicParentSlot;
        else
            matching = noted;
        found = !matching.empty();
    }
    if (c.anchorChild < 0) {
        if (!found) matching = c.dynamicParentSlot;
        DrawAgainst(index, matching);
    }
    if (!isDrawn_[index]) {
        isDrawn_[index] = true;
        for (const auto& member : familyLinkers[index].familyMemberIds)
            drawnFamiliesOfSlot_[SlotIndex(member)].push_back(generatedFamilies.size());
        generatedFamilies.push_back(index);
    }
}

void FamilyTreeLayout::DrawAgainst(int index, const std::string& matchingSlot) {
    const auto& st = settings_;
    const float P = st.parent2ParentDistance, h = P / 2, o = st.familyLineOffset, t = st.lineThickness;
    Connector& c = connectors_[index];
    c.lines.clear();
    FamilyLinker* family = GetFamilyLinker(index);
    if (!c.dynamicParentSlot.empty() && c.dynamicParentSlot == matchingSlot) std::swap(c.fixParentSlot, c.dynamicParentSlot);

    auto horizontal = [&](engine::Vec3 a, engine::Vec3 b) {
        float left = std::min(a.x, b.x) - t / 2, right = std::max(a.x, b.x) + t / 2;
        c.lines.push_back({{(left + right) / 2, a.y, a.z}, {right - left, t}});
    };
    auto vertical = [&](engine::Vec3 a, engine::Vec3 b) {
        c.lines.push_back({(a + b) * 0.5f, {t, std::fabs(a.y - b.y)}});
    };

    PersonLinker* fixed = GetPersonLinkerBySlot(c.fixParentSlot);
    PersonLinker* second = c.dynamicParentSlot.empty() ? nullptr : GetPersonLinkerBySlot(c.dynamicParentSlot);
    float side = 0, a = h, b = h;
    if (fixed && second) {
        const auto& fs = fixed->spouseLevel;
        const auto& ss = second->spouseLevel;
        side = fixed->id == ss.leftSideSpouseId ? 1.f : fixed->id == ss.rightSideSpouseId ? -1.f : 0.f;
        // A couple whose row got no sides (a second root couple) would stand on one spot.
        if (side == 0 && fs.leftSideSpouseId.empty() && fs.rightSideSpouseId.empty() && ss.leftSideSpouseId.empty() &&
            ss.rightSideSpouseId.empty())
            side = 1.f;
        a = fs.leftSideSpouseId == second->id ? fs.leftFamilyCenterWidth : fs.rightSideSpouseId == second->id ? fs.rightFamilyCenterWidth : h;
        b = ss.leftSideSpouseId == fixed->id ? ss.leftFamilyCenterWidth : ss.rightSideSpouseId == fixed->id ? ss.rightFamilyCenterWidth : h;
        if (a == 0) a = h;
        if (b == 0) b = h;
        for (const auto& [slot, shift] : c.parentShifts) {
            if (slot == fixed->id)
                a += shift;
            else if (slot == second->id)
                b += shift;
        }
    }
    const engine::Vec3 F = SlotPosition(c.fixParentSlot);
    engine::Vec3 A = F;
    if (!c.dynamicParentSlot.empty()) {
        const engine::Vec3 center{F.x + side * a, F.y, F.z};
        const engine::Vec3 P2{F.x + side * (a + b), F.y, F.z};
        SetSlotPosition(c.dynamicParentSlot, P2);
        // Each half starts a little off its parent, towards the centre.
        auto towards = [&](engine::Vec3 p) {
            return engine::Vec3{p.x < center.x ? p.x + o : p.x > center.x ? p.x - o : p.x, p.y, p.z};
        };
        horizontal(towards(F), center);
        horizontal(center, towards(P2));
        A = center;
    }
    const int n = static_cast<int>(c.childSlots.size());
    if (n == 0) return;
    const engine::Vec3 B{A.x, A.y - st.parent2ChildDistance, A.z};
    vertical(A, B);
    const float W = family ? family->Distance.childrenLine : 0;
    const float xL = B.x - W / 2, xR = xL + W;
    std::vector<float> xs(n);
    float x = n == 1 ? B.x : xL;
    for (int k = 0; k < n; ++k) {
        if (k > 0) x = k == n - 1 ? xR : x + MiddleChildGap(index, k) + st.child2ChildDistance;
        xs[k] = x;
    }
    if (c.anchorChild >= 0 && c.anchorChild < n) xs[c.anchorChild] = c.anchorChildX;
    float rowLeft = xL, rowRight = B.x + W / 2;
    if (c.anchorChild >= 0 && c.anchorChild < n) {
        rowLeft = std::min(rowLeft, xs[c.anchorChild]);
        rowRight = std::max(rowRight, xs[c.anchorChild]);
    }
    if (!c.childShifts.empty())
        for (int k = 0; k < n && k < static_cast<int>(c.childShifts.size()); ++k) {
            xs[k] += c.childShifts[k];
            rowLeft = std::min(rowLeft, xs[k]);
            rowRight = std::max(rowRight, xs[k]);
        }
    if (n >= 2) horizontal({rowLeft, B.y, B.z}, {rowRight, B.y, B.z});
    const float y = B.y - st.childLineHeight;
    for (int k = 0; k < n; ++k) {
        x = xs[k];
        const std::string& slot = c.childSlots[k];
        SetSlotPosition(slot, {x, y, B.z});
        vertical({x, y + o, B.z}, {x, y + st.childLineHeight, B.z});
        if (PersonLinker* node = GetPersonLinkerBySlot(slot)) {
            node->childLineConnector = index;
            node->childLineIndex = static_cast<int>(c.lines.size()) - 1;
        }
    }
}

float FamilyTreeLayout::MiddleChildGap(int index, int k) {
    const float P = settings_.parent2ParentDistance;
    const Connector& c = connectors_[index];
    PersonLinker* current = GetPersonLinkerBySlot(c.childSlots[k]);
    if (!current) {
        engine::Log::Error(kTag, fmt::format("No layout node for child '{}' of family '{}'; it stands next to the child before it",
                                             c.childSlots[k], c.familyId));
        return 0;
    }
    PersonLinker* previous = GetPersonLinkerBySlot(c.childSlots[k - 1]);
    float g1 = 0, g2 = 0;
    if (previous) {
        const int spouses = previous->SpouseCount();
        if (spouses == 1 && k == 1) {
            FamilyLinker* E = previous->LeftFamily();
            g1 = E && P < Width(E) ? Right(E) - P / 2 : 0;
        } else if (spouses == 1) {
            FamilyLinker* E = previous->RightFamily();
            g1 = !E ? 0 : P < Width(E) ? Right(E) : P;
        } else if (spouses >= 2) {
            FamilyLinker* E = previous->RightFamily();
            g1 = !E ? 0 : P <= Width(E) ? Right(E) + P / 2 : P;
        }
    }
    const int spouses = current->SpouseCount();
    if (spouses == 1) {
        FamilyLinker* E = current->RightFamily();
        g2 = E && P <= Width(E) ? Left(E) - P / 2 : 0;
    } else if (spouses >= 2) {
        FamilyLinker* E = current->LeftFamily();
        g2 = E && P <= Width(E) ? Left(E) + P / 2 : 0;
    }
    return g1 + g2;
}

// ---- space removal

void FamilyTreeLayout::ManageUselessSpacesInTreeLines() {
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e)
        for (auto* f : _familyLinkersByGeneration[e].familyLinkers)
            if (f->linkingFamilyIsFound) RemoveUselessSpaceInTreeLines(*f);
    RepositionSpouseLineToCenter();
    DrawFamilies();
    SeparateOverlappingSubtrees();
    RepositionPersonsWithNoSpouses();
}

void FamilyTreeLayout::RemoveUselessSpaceInTreeLines(FamilyLinker& family) {
    const float P = settings_.parent2ParentDistance;
    engine::Log::Info(kTag, family.id);
    const int n = family.ChildCount();
    if (n >= 2) {
        std::vector<PersonLinker*> placed{Child(family, 0)};
        float total = 0;
        for (int i = 1; i < n; ++i) {
            PersonLinker* c = Child(family, i);
            PersonLinker* previous = Child(family, i - 1);
            if (!c || !previous) {
                placed.push_back(c);
                continue;
            }
            float d = GetSmallestDistance(previous, c);
            bool counts = true;
            for (PersonLinker* p : placed) {
                if (!p) continue;
                float v = GetSmallestDistance(p, c);
                if (v < d) {
                    d = v;
                    counts = false;
                }
            }
            if (n >= 3 && i != n - 1) {
                if (c->SpouseCount() == 0) {
                    engine::Vec3 at = SlotPosition(c->id);
                    SetSlotPosition(c->id, {at.x - (d - P), at.y, at.z});
                    placed.push_back(c);
                    continue;
                }
                if (FamilyLinker* inner = c->SpouseCount() >= 2 ? c->LeftFamily() : c->RightFamily()) {
                    inner->Distance.leftEdge2Center -= std::fabs(d) - P;
                    GenerateFamily(family.familyConnector);
                }
            }
            if (counts) total += d - P;
            placed.push_back(c);
        }
        family.Distance.childrenLine -= total;
    }
    DrawFamilies();
}

void FamilyTreeLayout::RepositionSpouseLineToCenter() {
    const float P = settings_.parent2ParentDistance;
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e)
        for (auto* f : _familyLinkersByGeneration[e].familyLinkers) {
            const int n = f->ChildCount();
            for (int i = 0; i < n; ++i) {
                PersonLinker* c = Child(*f, i);
                if (!c) continue;
                if (CentreSide side = CentreSideOf(n, i, *c); side == CentreSide::None)
                    c->spouseLevel.rightFamilyCenterWidth = c->spouseLevel.leftFamilyCenterWidth = P / 2;
                else
                    ManageSideSpouse(c, false, side == CentreSide::Left);
            }
        }
}

void FamilyTreeLayout::ManageSideSpouse(PersonLinker* p, bool recursive, bool left) {
    const float P = settings_.parent2ParentDistance;
    if (!p) return;
    FamilyLinker* LF = p->LeftFamily();
    FamilyLinker* RF = p->RightFamily();
    if (Children(LF) == 0 || Children(RF) == 0) return;
    const float d = GetSmallestDistance(Child(*LF, LF->ChildCount() - 1), Child(*RF, 0));
    float& width = left ? p->spouseLevel.leftFamilyCenterWidth : p->spouseLevel.rightFamilyCenterWidth;
    if (d > P) {
        width = width - d + P;
        return;
    }
    engine::Log::Error(kTag, fmt::format("{} {}", p->id, d));
    if (recursive) return;
    width = Right(LF) + P + Left(RF) - P / 2;
    ManageSideSpouse(p, true, left);
}

void FamilyTreeLayout::RepositionPersonsWithNoSpouses() {
    const float P = settings_.parent2ParentDistance, Q = settings_.person2personDistance;
    for (auto& f : familyLinkers) {
        const int n = f.ChildCount();
        if (n < 2 || !f.linkingFamilyIsFound) continue;
        float total = 0;
        for (int i = 1; i < n; ++i) {
            PersonLinker* previous = Child(f, i - 1);
            PersonLinker* c = Child(f, i);
            if (!previous || !c) continue;
            const float e = GetClosestEdgeDistance(previous, c);
            if (n < 3 || i == n - 1 || c->SpouseCount() > 0) continue;
            PersonLinker* R = GetEdgeId(previous, true);
            const engine::Vec3 r = SlotPosition(R->id);
            const float d = engine::Vec3::Distance(r, SlotPosition(c->id));
            const float gap = d > P ? d : 0;
            if ((d > P || std::fabs(total) > P || e > P) && SpotIsFree({r.x + Q, r.y, r.z}, c->personSlot)) {
                SetSlotPosition(c->id, {r.x + Q, r.y, r.z});
                if (c->childLineConnector >= 0 && c->childLineIndex >= 0) {
                    auto& lines = connectors_[c->childLineConnector].lines;
                    if (c->childLineIndex < static_cast<int>(lines.size())) lines[c->childLineIndex].center.x = r.x + Q;
                }
            }
            total += gap;
        }
    }
}

// ---- overlaps

namespace {

long RowKey(float y) { return std::lround(y); }

}  // namespace

int FamilyTreeLayout::CountOverlappingSlots() const {
    std::vector<std::pair<long, float>> slots;
    slots.reserve(slotPositions_.size());
    for (const auto& p : slotPositions_) slots.emplace_back(RowKey(p.y), p.x);
    std::sort(slots.begin(), slots.end());
    int count = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size() && slots[j].first == slots[i].first; ++j) {
            if (slots[j].second - slots[i].second >= settings_.slotWidth) break;
            ++count;
        }
    return count;
}

bool FamilyTreeLayout::SpotIsFree(engine::Vec3 at, int exceptSlot) const {
    for (size_t i = 0; i < slotPositions_.size(); ++i)
        if (static_cast<int>(i) != exceptSlot && RowKey(slotPositions_[i].y) == RowKey(at.y) &&
            std::fabs(slotPositions_[i].x - at.x) < settings_.slotWidth)
            return false;
    return true;
}

void FamilyTreeLayout::CollectBlock(int slot, std::vector<bool>& block) const {
    std::vector<int> stack{slot};
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        if (s < 0 || block[s]) continue;
        block[s] = true;
        for (int f : parentFamilies_[s]) {
            for (const auto& p : familyLinkers[f].parents) stack.push_back(SlotIndex(p));
            for (const auto& child : familyLinkers[f].children) stack.push_back(SlotIndex(child));
        }
    }
}

float FamilyTreeLayout::RowGap(const std::vector<bool>& left, const std::vector<bool>& right) const {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::unordered_map<long, std::pair<float, float>> rows;  // row: right edge of left, left edge of right
    for (size_t i = 0; i < slotPositions_.size(); ++i) {
        if (left[i] && right[i]) return kNone;
        if (!left[i] && !right[i]) continue;
        auto [it, added] = rows.try_emplace(RowKey(slotPositions_[i].y), -kNone, kNone);
        const float x = slotPositions_[i].x;
        if (left[i]) it->second.first = std::max(it->second.first, x);
        if (right[i]) it->second.second = std::min(it->second.second, x);
    }
    float gap = kNone;
    for (const auto& [row, edges] : rows)
        if (edges.first > -kNone && edges.second < kNone) gap = std::min(gap, edges.second - edges.first);
    return gap;
}

bool FamilyTreeLayout::SeparateChildren(int index) {
    Connector& c = connectors_[index];
    const int n = static_cast<int>(c.childSlots.size());
    if (n < 2) return false;
    const float P = settings_.parent2ParentDistance;
    bool moved = false;
    for (int i = 1; i < n; ++i)
        // A pushed pair is measured again: the push may bring in a row that was not facing before.
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<bool> left(slotIds_.size(), false), right(slotIds_.size(), false);
            for (int k = 0; k < n; ++k) CollectBlock(SlotIndex(c.childSlots[k]), k < i ? left : right);
            const float gap = RowGap(left, right);
            if (!(gap < settings_.slotWidth)) break;
            // Half to each side keeps the row under its parents.
            c.childShifts.resize(n, 0.f);
            for (int k = 0; k < n; ++k) c.childShifts[k] += (k < i ? -0.5f : 0.5f) * (P - gap);
            DrawFamilies();
            moved = true;
        }
    return moved;
}

bool FamilyTreeLayout::SeparateSpouseFamilies(PersonLinker& person) {
    FamilyLinker* LF = person.LeftFamily();
    FamilyLinker* RF = person.RightFamily();
    if (!LF || !RF || LF == RF || Children(LF) == 0 || Children(RF) == 0 || LF->parents.size() < 2 || RF->parents.size() < 2)
        return false;
    const float P = settings_.parent2ParentDistance;
    auto partner = [&](const FamilyLinker& f) { return SlotIndex(f.parents[0] == person.id ? f.parents[1] : f.parents[0]); };
    bool moved = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each side is its spouse with all that hangs from it, the person itself left out.
        std::vector<bool> left(slotIds_.size(), false), right(slotIds_.size(), false);
        left[person.personSlot] = right[person.personSlot] = true;
        CollectBlock(partner(*LF), left);
        CollectBlock(partner(*RF), right);
        left[person.personSlot] = right[person.personSlot] = false;
        const float gap = RowGap(left, right);
        if (!(gap < settings_.slotWidth)) break;
        // The left family's side of the person grows: its centre and spouse move away, or the person does.
        auto& shifts = connectors_[LF->familyConnector].parentShifts;
        auto it = std::find_if(shifts.begin(), shifts.end(), [&](const auto& s) { return s.first == person.id; });
        if (it == shifts.end()) it = shifts.insert(shifts.end(), {person.id, 0.f});
        it->second += P - gap;
        DrawFamilies();
        moved = true;
    }
    return moved;
}

void FamilyTreeLayout::PlaceFamiliesReachedThroughAChild() {
    const float P = settings_.parent2ParentDistance;
    for (int index : executionOrderList) {
        Connector& c = connectors_[index];
        if (c.anchorChild < 0) continue;
        int best = CountOverlappingSlots();
        if (best == 0) return;
        // Away from the child's own couple, a spouse gap at a time, to the first place where fewer cards
        // stand over each other.
        const std::string& child = c.childSlots[c.anchorChild];
        float away = 1;
        if (PersonLinker* node = GetPersonLinkerById(child))
            for (const auto& spouse : node->spouseLevel.spouseIds)
                if (SlotPosition(spouse).x > SlotPosition(child).x) away = -1;
        float bestOffset = c.anchorOffset;
        for (int step = 1; step <= 40 && best > 0; ++step) {
            c.anchorOffset = away * P * static_cast<float>(step);
            DrawFamilies();
            if (const int count = CountOverlappingSlots(); count < best) {
                best = count;
                bestOffset = c.anchorOffset;
            }
        }
        c.anchorOffset = bestOffset;
        DrawFamilies();
    }
}

void FamilyTreeLayout::SeparateOverlappingSubtrees() {
    if (CountOverlappingSlots() == 0) return;
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e) {
        const auto& families = _familyLinkersByGeneration[e].familyLinkers;
        for (auto* f : families)
            if (f->linkingFamilyIsFound) SeparateChildren(f->familyConnector);
        for (auto* f : families)
            for (const auto& p : f->parents)
                if (PersonLinker* person = GetPersonLinkerById(p); person && person->SpouseCount() > 0)
                    SeparateSpouseFamilies(*person);
    }
    if (const int left = CountOverlappingSlots(); left > 0)
        engine::Log::Warning(kTag, fmt::format("{} pairs of slots still stand over each other", left));
}

std::vector<std::string> FamilyTreeLayout::CollectFamilyPersonSlots(PersonLinker* root) {
    std::vector<std::string> slots;
    std::vector<bool> collected(slotIds_.size(), false);
    std::deque<PersonLinker*> queue{root};
    while (!queue.empty()) {
        PersonLinker* p = queue.front();
        queue.pop_front();
        if (!p || collected[p->personSlot]) continue;
        collected[p->personSlot] = true;
        slots.push_back(slotIds_[p->personSlot]);
        const auto& s = p->spouseLevel;
        if (!s.rightSideSpouseId.empty()) queue.push_back(GetPersonLinkerById(s.rightSideSpouseId));
        if (!s.leftSideSpouseId.empty()) queue.push_back(GetPersonLinkerById(s.leftSideSpouseId));
        if (FamilyLinker* lf = p->LeftFamily())
            for (const auto& child : lf->children) queue.push_back(GetPersonLinkerById(child));
    }
    return slots;
}

std::vector<std::vector<std::string>> FamilyTreeLayout::Rows(PersonLinker* root) {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> keys;
    for (const auto& slot : CollectFamilyPersonSlots(root)) {
        const int key = static_cast<int>(std::floor(SlotPosition(slot).y));
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) {
            keys.push_back(key);
            rows.push_back({slot});
        } else {
            rows[it - keys.begin()].push_back(slot);
        }
    }
    return rows;
}

float FamilyTreeLayout::FloorRowDistance(PersonLinker* leftPerson, PersonLinker* rightPerson, bool outerEdges) {
    if (!leftPerson || !rightPerson) return 0;
    // The extreme of a row: towards the other subtree (or away from it for the outer edges).
    auto extreme = [&](const std::vector<std::string>& row, bool smallest) {
        const std::string* best = &row[0];
        for (const auto& slot : row) {
            float x = SlotPosition(slot).x, bx = SlotPosition(*best).x;
            if (smallest ? x <= bx : x > bx) best = &slot;
        }
        return *best;
    };
    const auto leftRows = Rows(leftPerson), rightRows = Rows(rightPerson);
    float smallest = std::numeric_limits<float>::max();
    const size_t pairs = std::min(leftRows.size(), rightRows.size());
    for (size_t i = 0; i < pairs; ++i) {
        const std::string l = extreme(leftRows[i], outerEdges), r = extreme(rightRows[i], !outerEdges);
        const float d = engine::Vec3::Distance(SlotPosition(l), SlotPosition(r));
        engine::Log::Info(kTag, fmt::format("->  L:{}  {} R:{} ", l, d, r));
        smallest = std::min(smallest, d);
    }
    return pairs == 0 ? 0 : smallest;
}

float FamilyTreeLayout::GetSmallestDistance(PersonLinker* leftPerson, PersonLinker* rightPerson) {
    return FloorRowDistance(leftPerson, rightPerson, false);
}

float FamilyTreeLayout::GetSmallestDistanceSpouses(PersonLinker* leftPerson, PersonLinker* rightPerson) {
    return FloorRowDistance(leftPerson, rightPerson, true);
}

float FamilyTreeLayout::GetClosestEdgeDistance(PersonLinker* person1, PersonLinker* person2) {
    if (!person1 || !person2) return 0;
    const auto rightmost = CalculateEdge(person1, true), leftmost = CalculateEdge(person2, false);
    const size_t count = std::min(rightmost.size(), leftmost.size());
    if (count == 0) return 0;
    float smallest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i)
        smallest = std::min(smallest, engine::Vec3::Distance(SlotPosition(leftmost[i]->id), SlotPosition(rightmost[i]->id)));
    engine::Log::Info(kTag, fmt::format("new dist {}", smallest));
    return smallest;
}

std::vector<PersonLinker*> FamilyTreeLayout::CalculateEdge(PersonLinker* person, bool right) {
    std::vector<PersonLinker*> edge{GetEdgeId(person, right)};
    while (edge.size() <= _personLinkers.size() && HasChildren(edge.back(), right)) {
        PersonLinker* next = GetEdgeId(GetChild(edge.back(), right), right);
        if (!next) break;
        edge.push_back(next);
    }
    return edge;
}

PersonLinker* FamilyTreeLayout::GetEdgeId(PersonLinker* person, bool right) {
    if (!person) return person;
    PersonLinker* current = person;
    for (size_t steps = 0; steps < _personLinkers.size(); ++steps) {
        const std::string& next = right ? current->spouseLevel.rightSideSpouseId : current->spouseLevel.leftSideSpouseId;
        PersonLinker* n = next.empty() ? nullptr : GetPersonLinkerById(next);
        if (!n) break;
        current = n;
    }
    return current;
}

PersonLinker* FamilyTreeLayout::GetChild(PersonLinker* person, bool right) {
    if (!person) return nullptr;
    FamilyLinker* f = right ? person->LeftFamily() : person->RightFamily();
    if (Children(f) == 0) return nullptr;
    return Child(*f, right ? f->ChildCount() - 1 : 0);
}

bool FamilyTreeLayout::HasChildren(PersonLinker* person, bool right) {
    if (!person) return false;
    return Children(right ? person->LeftFamily() : person->RightFamily()) > 0;
}

}  // namespace kinloom
