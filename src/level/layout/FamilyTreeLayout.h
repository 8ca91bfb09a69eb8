#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "level/layout/FamilyLinker.h"
#include "level/layout/LayoutParts.h"
#include "level/layout/PersonLinker.h"

namespace engine {
class Random;
}

namespace kinloom {

// Distances of the tree, in scene units.
struct TreeLayoutSettings {
    // P: between two spouses, and the unit of the spacing rules.
    float parent2ParentDistance = 2.3f;
    // From the family centre down to the children row line.
    float parent2ChildDistance = 3.0f;
    float lineThickness = 0.075f;
    // From the children row line down to the children.
    float childLineHeight = 1.0f;
    // Gap between a slot's centre and the start of a line.
    float familyLineOffset = 0.5f;
    // C: the base gap between neighbouring children.
    float child2ChildDistance = 3.6f;
    // Q: gap of a re-placed spouseless middle child from the row end on its left.
    float person2personDistance = 2.3f;
    // Pulls neighbouring subtrees together after the first drawing.
    bool removeUselessSpaceInLines = false;
    // A slot's width: two slots of one row closer than this draw over each other.
    float slotWidth = 1.23f;
};

// One family as the layout sees it: ids of the slots of its parents (the first is the anchor) and children.
struct TreeFamilyRecord {
    std::string id;
    std::vector<std::string> parents;
    std::vector<std::string> children;
};

struct TreeLayoutResult {
    bool ok = false;
    // Why the tree was refused or drawn only in part; empty when ok.
    std::string error;
    // Families that share no person with the first family's part of the tree; such a tree is refused.
    std::vector<std::string> unplacedFamilies;
};

// Lays a family tree out: numbers generations, orders the families, measures spouse rows and subtree widths,
// then places every slot and draws every family's lines, optionally pulling neighbouring subtrees together.
// Pure logic on records: slots have ids and positions here, and the scene copies the result. Ids are read
// at the edges (the families handed in, the queries of callers); inside, slots, persons and families are
// indices. The measuring is in FamilyTreeLayout.cpp, the drawing and distance measures in
// FamilyTreeDrawing.cpp, the overlap mends in OverlapRepair.cpp.
class FamilyTreeLayout {
public:
    // One record per family, in the given order. `personIds` are the persons with a layout node, in the
    // order they were first met; a slot id without one is placed but has no node (logged when it matters).
    FamilyTreeLayout(const std::vector<std::string>& personIds, const std::vector<TreeFamilyRecord>& families,
                     TreeLayoutSettings settings = {});
    // Every id of the families gets a node, in order of first appearance.
    explicit FamilyTreeLayout(const std::vector<TreeFamilyRecord>& families, TreeLayoutSettings settings = {});
    // Nodes point back at their layout.
    FamilyTreeLayout(const FamilyTreeLayout&) = delete;
    FamilyTreeLayout& operator=(const FamilyTreeLayout&) = delete;

    // The ids of the families in order of first appearance, each once.
    static std::vector<std::string> PersonIdsInOrder(const std::vector<TreeFamilyRecord>& families);

    // The whole layout, in build order. A tree that cannot be laid out (a family without a parent, families
    // not connected to the first, nobody on the oldest row) is refused with a logged reason and leaves every
    // slot where it stood.
    // The side of the oldest couple is drawn from `random`.
    TreeLayoutResult Run(engine::Random& random);

    // The steps of Run, for callers that drive them one by one.
    void ManageGenerationIndexes();
    void ManageFamilyGenerationList();
    bool ManageExecutionOrder();
    void ManagePersonEdgeIds();
    void ManageFamilyEdges(engine::Random& random);
    void DrawFamilies();
    void ManageUselessSpacesInTreeLines();
    void RemoveUselessSpaceInTreeLines(const FamilyLinker& family);
    void RepositionSpouseLineToCenter();
    void RepositionPersonsWithNoSpouses();
    // Where two slots of one row stand closer than a slot's width, pushes the subtrees apart (youngest
    // generation first) until they stand P apart, and draws again. A tree without overlaps is left as it is.
    void SeparateOverlappingSubtrees();
    // Moves each family met only through a child sideways, a spouse gap at a time, to where the fewest cards
    // overlap.
    void PlaceFamiliesReachedThroughAChild();
    // Pairs of slots of one row closer than a slot's width.
    int CountOverlappingSlots() const;
    // Places one family against a slot that a family drawn before it placed, and draws its lines.
    void GenerateFamily(int family);
    // The generations numbered from the youngest families up instead (the build does not use them).
    void NumberGenerationsFromTheYoungest();
    // Replaces a family's measured children row, as if the measure had left slack (for callers that drive
    // the steps themselves).
    void SetChildrenLine(const FamilyLinker& family, float line);

    // Queries by id, for callers; inside, persons and families are indices.
    const PersonLinker* GetPersonLinkerById(const std::string& id) const;
    const PersonLinker* GetPersonLinkerBySlot(const std::string& slot) const { return GetPersonLinkerById(slot); }
    std::vector<const FamilyLinker*> GetMatchingFamilies(const std::vector<std::string>& personIds) const;
    bool IsMatchingFamily(const FamilyLinker& family, const std::vector<std::string>& personIds) const;
    const FamilyLinker* GetFamilyLinker(int family) const {
        return family >= 0 && family < static_cast<int>(familyLinkers_.size()) ? &familyLinkers_[family] : nullptr;
    }
    const FamilyLinker* GetFamilyLinkerById(const std::string& familyId) const;
    int FamilyIndex(const std::string& familyId) const;

    // Row measures between the drawn subtrees of two persons.
    float GetSmallestDistance(const PersonLinker* leftPerson, const PersonLinker* rightPerson) const;
    float GetSmallestDistanceSpouses(const PersonLinker* leftPerson, const PersonLinker* rightPerson) const;
    // Contour measures along the outer persons of each row.
    float GetClosestEdgeDistance(const PersonLinker* person1, const PersonLinker* person2) const;
    std::vector<const PersonLinker*> CalculateEdge(const PersonLinker* person, bool right) const;
    const PersonLinker* GetEdgeId(const PersonLinker* person, bool right) const;
    const PersonLinker* GetChild(const PersonLinker* person, bool right) const;
    bool HasChildren(const PersonLinker* person, bool right) const;

    engine::Vec3 SlotPosition(const std::string& slot) const;
    void SetSlotPosition(const std::string& slot, engine::Vec3 position);
    const std::vector<std::string>& SlotIds() const { return slotIds_; }
    // A slot's id, empty for none (-1).
    std::string SlotId(int slot) const;
    // The families in the given order, the persons in the order first met.
    const std::vector<FamilyLinker>& Families() const { return familyLinkers_; }
    const std::vector<PersonLinker>& Persons() const { return _personLinkers; }
    // The families drawn, in drawing order; those drawn so far, in the order first drawn.
    const std::vector<int>& ExecutionOrder() const { return executionOrderList; }
    const std::vector<int>& GeneratedFamilies() const { return generatedFamilies; }
    struct FamilyEdgesDictionary {
        int generationIndex = 0;
        std::vector<FamilyLinker*> familyLinkers;
    };
    // The families by generation, the oldest first.
    const std::vector<FamilyEdgesDictionary>& FamiliesByGeneration() const { return _familyLinkersByGeneration; }
    // The child's short line, or nullptr before its family is drawn.
    const TreeLineSegment* ChildLineToSlot(const PersonLinker& person) const;
    const TreeLayoutSettings& Settings() const { return settings_; }

private:
    friend class PersonLinker;
    // `personIds` null: every slot is a person.
    FamilyTreeLayout(const std::vector<std::string>* personIds, const std::vector<TreeFamilyRecord>& families,
                     TreeLayoutSettings settings);
    std::vector<PersonLinker> _personLinkers;
    std::vector<FamilyLinker> familyLinkers_;
    std::vector<int> familyGenerationIndexes;
    std::vector<FamilyEdgesDictionary> _familyLinkersByGeneration;
    std::vector<int> executionOrderList;
    std::vector<int> generatedFamilies;

    std::vector<std::string> FamiliesNotConnectedToTheFirst() const;
    // The steps as Run takes them: the searches end knowing the count of overlapping pairs (-1 when none
    // was made), and the pushes start from it instead of counting again.
    int PlaceFamiliesReachedThroughAChildCounted();
    void SeparateOverlappingSubtrees(int overlaps);
    int SlotIndex(const std::string& slot) const;
    // Asked for at every slot of every drawing: kept inline.
    PersonLinker* NodeOfSlotIndex(int slot) {
        const int node = slot < 0 ? -1 : nodeOfSlot_[slot];
        return node < 0 ? nullptr : &_personLinkers[node];
    }
    const PersonLinker* NodeOfSlotIndex(int slot) const { return const_cast<FamilyTreeLayout*>(this)->NodeOfSlotIndex(slot); }
    // The layout's own records behind the ones it hands out.
    PersonLinker* Mutable(const PersonLinker* person) { return person ? &_personLinkers[nodeOfSlot_[person->personSlot]] : nullptr; }
    FamilyLinker* Mutable(const FamilyLinker* family) { return family ? &familyLinkers_[family->index] : nullptr; }
    void SetPersonGenerationIndex(const FamilyLinker& family, int generation);
    int GetParentGenerationIndex(const FamilyLinker& family);
    std::vector<int> GetPersonEdgePersonIds(int slot);
    void SetPersonEdgeIds_Recursive(int toCheck, std::vector<int>& ids, int caller, std::vector<int>* sideIds, int index);
    // Every parent (in order, the person too) of each family the person forms with a partner.
    template <class Visit>
    void ForEachParentOfCouples(int slot, Visit&& visit);
    void SetPersonSideEdgeIds_Recursive(int toCheck, std::vector<int>& sideIds, int caller, std::vector<char>& marks);
    std::vector<char> rowMarks_, sideMarks_[2];
    void SetFamilyWidth(FamilyLinker& family);
    void SetPersonABFamilyWidth(PersonLinker& person);
    void ConnectABSidesToLeftRightSides(FamilyLinker& family);
    void ConnectABSidesToLeftRightSides(PersonLinker& person, int childCount, int childIndex);
    void AssignSidesLastGen(engine::Random& random);
    void AssignSides(PersonLinker& person);
    void RecursiveMethodToSide(PersonLinker* from, PersonLinker* spouse, bool right, int depth);
    void SetSideSpouseLevelIds(int spouse, int me, bool left);
    void SetChildLineWidth(FamilyLinker& family);
    void SetFamilyLeftRightSideWidth(FamilyLinker& family);
    void SetWidthToFamilyCenter(FamilyLinker& family);
    void ManageSide(PersonLinker* person, bool isSpouse, bool left);
    void ManageSideSpouse(PersonLinker* person, bool recursive, bool left);
    // The widths of the families matching `ids` with `also`, those with `excludedParent` (-1: none) left out.
    float SumWidths(const std::vector<int>& ids, int also, int excludedParent);
    PersonLinker* Child(const FamilyLinker& family, int index);
    const PersonLinker* Child(const FamilyLinker& family, int index) const;
    void RemoveUselessSpace(FamilyLinker& family);
    void DrawAgainst(int family, int matchingSlot);
    void SwapParents(FamilyLinker& family);
    FamilyLinker::Shape ShapeOf(int family);
    void DrawConnector(int family);
    std::vector<float> childXs_;
    // While set, a family whose anchor stands where it stood when last drawn is put back from its drawing.
    // Only the overlap mends set it: they change nothing but slot positions and the shifts of the families
    // they push, whose drawings they forget.
    bool replayDrawings_ = false;
    // Sets replayDrawings_ for a scope; every drawing and shape is forgotten on the way in and out, since the
    // measures may change outside it.
    struct ReplayDrawings {
        FamilyTreeLayout& layout;
        bool was;
        explicit ReplayDrawings(FamilyTreeLayout& l) : layout(l), was(l.replayDrawings_) {
            Forget();
            layout.replayDrawings_ = true;
        }
        ~ReplayDrawings() {
            layout.replayDrawings_ = was;
            Forget();
        }
        void Forget() {
            for (auto& f : layout.familyLinkers_) f.drawing.valid = f.shape.valid = false;
        }
    };
    float MiddleChildGap(int family, int k);
    float FloorRowDistance(const PersonLinker* left, const PersonLinker* right, bool outerEdges) const;
    // A person's slot, its spouse row's and those of all descendants of the row's families, breadth first.
    std::vector<int> CollectFamilyPersonSlots(const PersonLinker* root) const;
    std::vector<std::vector<int>> Rows(const PersonLinker* root) const;
    // The slots of a person, its spouse row and everyone below them, not yet in `inBlock`: marked there and
    // appended to `block`.
    void CollectBlock(int slot, std::vector<char>& inBlock, std::vector<int>& block) const;
    // The smallest x gap, over the rows both hold, from the right edge of `left` to the left edge of
    // `right`; infinity when they share no row or a slot.
    // `sides(slot)` tells whether a slot of `slots` (in slot order) is on the left and on the right.
    template <class Sides>
    float RowGap(const std::vector<int>& slots, Sides sides) const;
    // Draws again after a push changed the family's drawing: only the families the change reaches while the
    // overlap mends run, the whole tree otherwise.
    void RedrawAfterPush(int family);
    bool SeparateChildren(int family);
    bool SeparateSpouseFamilies(PersonLinker& person);
    bool SpotIsFree(engine::Vec3 at, int exceptSlot) const;
    // The families redrawn when one family's anchor moves, in drawing order, and the slots that may move (in
    // slot order, marked in moving_ until the caller clears them).
    void FamiliesMovedWith(int family, std::vector<int>& families, std::vector<int>& movingSlots);
    // Whether a drawing of `families` (those moved with `family`, in drawing order) reads a slot as the last
    // drawing left it, so that it depends on the offset drawn before.
    bool DependsOnLastOffset(int family, const std::vector<int>& families, const std::vector<int>& movingSlots);

    TreeLayoutSettings settings_;
    std::vector<std::string> slotIds_;
    std::unordered_map<std::string, int> slotIndex_;
    std::vector<engine::Vec3> slotPositions_;
    std::vector<int> nodeOfSlot_;
    // Per slot: the families it is a parent of, and those it is a member of, in family order.
    layout::SlotLists parentFamilies_, familiesOfSlot_;
    // Per family: its place in executionOrderList, -1 when it is not drawn.
    std::vector<int> drawingPlace_;
    // Per slot: the place in generatedFamilies of the first drawn family it is a member of (kNotDrawn: none).
    static constexpr size_t kNotDrawn = static_cast<size_t>(-1);
    std::vector<size_t> firstDrawnOfSlot_;
    std::vector<bool> isDrawn_;
    // Scratch of the overlap mends, kept between calls.
    mutable std::vector<int> blockStack_;
    std::vector<char> dependScratch_, moving_, joined_;
    // While the overlap mends push subtrees apart: per slot the families reading it as their anchor and those
    // placing it, and the families to visit at the next pass.
    struct Redraws {
        bool active = false;
        layout::SlotLists readers, placers;
        std::vector<int> waiting;
        std::vector<char> waits, inPass;
        // Scratch of one redraw: the pass's drawing places and where a family's slots stood before it was drawn.
        struct Before {
            int slot;
            engine::Vec3 at;
            int lineFamily, line;
        };
        std::vector<uint64_t> pass;
        std::vector<Before> before;
        void Wait(int family) {
            if (!waits[family]) {
                waits[family] = 1;
                waiting.push_back(family);
            }
        }
    } redraws_;
    struct GapRow {
        long key;
        float leftEdge, rightEdge;  // right edge of the left side, left edge of the right side
    };
    mutable std::vector<GapRow> rowScratch_;
    std::vector<int> firstOwner_, lastOwner_, splitSpans_, members_, block_;
    std::vector<long> gapRowKeys_;
    std::vector<float> gapLeftEdges_, gapRightEdges_;
    std::vector<char> leftSide_, rightSide_;
    std::vector<int> matchScratch_;
};

}  // namespace kinloom
