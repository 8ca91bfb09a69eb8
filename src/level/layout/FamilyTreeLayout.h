#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "level/layout/FamilyLinker.h"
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

// A straight line of the drawing: its centre and its size (length by thickness, or thickness by length).
struct TreeLineSegment {
    engine::Vec3 center;
    engine::Vec2 size;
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
// Pure logic on records: slots are ids with positions here, and the scene copies the result. The measuring
// is in FamilyTreeLayout.cpp, the drawing and distance measures in FamilyTreeDrawing.cpp, the overlap mends
// in OverlapRepair.cpp.
class FamilyTreeLayout {
public:
    // One connector per family, in the given order. `personIds` are the persons with a layout node, in the
    // order they were first met; a slot id without one is placed but has no node (logged when it matters).
    FamilyTreeLayout(std::vector<std::string> personIds, std::vector<TreeFamilyRecord> families,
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
    void RemoveUselessSpaceInTreeLines(FamilyLinker& family);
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
    void GenerateFamily(int connector);

    // The drawn state of one connector: its two parent slots (the fixed one is the anchor) and its children.
    struct Connector {
        std::string familyId;
        std::string fixParentSlot;
        std::string dynamicParentSlot;
        std::vector<std::string> childSlots;
        std::vector<TreeLineSegment> lines;
        // Added to the children's places (one per child) and to a parent's distance from the family centre,
        // where the measured rules would put cards over each other.
        std::vector<float> childShifts;
        std::vector<std::pair<std::string, float>> parentShifts;
        // A family met only through one of its children stands above that child (kept where its couple put
        // it), its fixed parent `anchorOffset` to the side.
        int anchorChild = -1;
        float anchorChildX = 0;
        float anchorOffset = 0;
        // What the last drawing put where, from which anchor: the overlap mends redraw the tree many times
        // and a family whose anchor did not move puts its slots back without being drawn again.
        struct Drawing {
            bool valid = false;
            engine::Vec3 anchor;
            float anchorChildX = 0;
            std::vector<std::pair<int, engine::Vec3>> slots;
            std::vector<std::pair<int, int>> childLines;  // person node, line
        } drawing;
        // The three slot fields above as slot indices (-1 for none), swapped with them.
        int fixSlot = -1;
        int dynamicSlot = -1;
        std::vector<int> childSlotIndexes;
        bool IsParent(int slot) const { return slot >= 0 && (slot == fixSlot || slot == dynamicSlot); }
        // What the drawing takes from the measures: the parents' side and distances from the centre, the
        // children line and the gaps before middle children. Kept while the overlap mends redraw.
        struct Shape {
            bool valid = false;
            float side = 0, a = 0, b = 0;
            float childrenLine = 0;
            std::vector<float> gaps;
        } shape;
    };

    // Queries.
    PersonLinker* GetPersonLinkerById(const std::string& id);
    PersonLinker* GetPersonLinkerBySlot(const std::string& slot) { return GetPersonLinkerById(slot); }
    std::vector<FamilyLinker*> GetMatchingFamilies(const std::vector<std::string>& personIds);
    bool IsMatchingFamily(const FamilyLinker& family, const std::vector<std::string>& personIds) const;
    FamilyLinker* GetFamilyLinker(int connector) { return connector >= 0 && connector < static_cast<int>(familyLinkers.size()) ? &familyLinkers[connector] : nullptr; }
    FamilyLinker* GetFamilyLinkerById(const std::string& familyId);
    // The spouse row of a person; fills its spouses and sides on the way.
    std::vector<std::string> GetPersonEdgePersonIds(const std::string& id);

    // Row measures between the drawn subtrees of two persons.
    float GetSmallestDistance(PersonLinker* leftPerson, PersonLinker* rightPerson);
    float GetSmallestDistanceSpouses(PersonLinker* leftPerson, PersonLinker* rightPerson);
    std::vector<std::string> CollectFamilyPersonSlots(PersonLinker* root);
    // Contour measures along the outer persons of each row.
    float GetClosestEdgeDistance(PersonLinker* person1, PersonLinker* person2);
    std::vector<PersonLinker*> CalculateEdge(PersonLinker* person, bool right);
    PersonLinker* GetEdgeId(PersonLinker* person, bool right);
    PersonLinker* GetChild(PersonLinker* person, bool right);
    bool HasChildren(PersonLinker* person, bool right);

    engine::Vec3 SlotPosition(const std::string& slot) const;
    void SetSlotPosition(const std::string& slot, engine::Vec3 position);
    const std::vector<std::string>& SlotIds() const { return slotIds_; }
    const std::vector<Connector>& Connectors() const { return connectors_; }
    int ConnectorIndex(const std::string& familyId) const;
    // The child's short line, or nullptr before its family is drawn.
    const TreeLineSegment* ChildLineToSlot(const PersonLinker& person) const;
    const TreeLayoutSettings& Settings() const { return settings_; }

    std::vector<PersonLinker> _personLinkers;
    std::vector<FamilyLinker> familyLinkers;
    std::vector<int> familyGenerationIndexes;
    struct FamilyEdgesDictionary {
        int generationIndex = 0;
        std::vector<FamilyLinker*> familyLinkers;
    };
    std::vector<FamilyEdgesDictionary> _familyLinkersByGeneration;
    // Connectors in drawing order, and those drawn so far (in the order first drawn; GenerateFamily appends).
    std::vector<int> executionOrderList;
    std::vector<int> generatedFamilies;

private:
    friend class PersonLinker;
    std::vector<std::string> FamiliesNotConnectedToTheFirst() const;
    // Per slot: the families it is a member of.
    std::vector<std::vector<int>> FamiliesOfSlots() const;
    int SlotIndex(const std::string& slot) const;
    PersonLinker* NodeOfSlotIndex(int slot);
    void SetPersonGenerationIndex(const FamilyLinker& family, int generation);
    int GetParentGenerationIndex(const FamilyLinker& family);
    void SetPersonEdgeIds_Recursive(const std::string& idToCheck, std::vector<std::string>& ids,
                                    const std::string& callerId, std::vector<std::string>* sideIds, int index);
    // Every parent (in order, the person too) of each family the person forms with a partner.
    template <class Visit>
    void ForEachParentOfCouples(const std::string& id, Visit&& visit);
    void SetPersonSideEdgeIds_Recursive(const std::string& idToCheck, std::vector<std::string>& sideIds,
                                        const std::string& callerId);
    void SetFamilyWidth(FamilyLinker& family);
    void SetPersonABFamilyWidth(PersonLinker& person);
    void ConnectABSidesToLeftRightSides(FamilyLinker& family);
    void ConnectABSidesToLeftRightSides(PersonLinker& person, int childCount, int childIndex);
    void AssignSidesLastGen(engine::Random& random);
    void AssignSides(PersonLinker& person);
    void RecursiveMethodToSide(PersonLinker* from, PersonLinker* spouse, bool right, int depth);
    void SetSideSpouseLevelIds(const std::string& spouseId, const std::string& myId, bool left);
    void SetChildLineWidth(FamilyLinker& family);
    void SetFamilyLeftRightSideWidth(FamilyLinker& family);
    void SetWidthToFamilyCenter(FamilyLinker& family);
    void ManageSide(PersonLinker* person, bool isSpouse, bool left);
    void ManageSideSpouse(PersonLinker* person, bool recursive, bool left);
    // The widths of the families matching `ids` with `also`, those with `excludedParent` left out.
    float SumWidths(const std::vector<std::string>& ids, const std::string& also, const std::string& excludedParent);
    PersonLinker* Child(const FamilyLinker& family, int index);
    void DrawAgainst(int connector, int matchingSlot);
    void SwapParents(Connector& connector);
    Connector::Shape ShapeOf(int connector);
    void DrawConnector(int connector);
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
            for (auto& c : layout.connectors_) c.drawing.valid = c.shape.valid = false;
        }
    };
    float MiddleChildGap(int connector, int k);
    float FloorRowDistance(PersonLinker* left, PersonLinker* right, bool outerEdges);
    std::vector<std::vector<std::string>> Rows(PersonLinker* root);
    // The slots of a person, its spouse row and everyone below them, not yet in `inBlock`: marked there and
    // appended to `block`.
    void CollectBlock(int slot, std::vector<char>& inBlock, std::vector<int>& block) const;
    // The smallest x gap, over the rows both hold, from the right edge of `left` to the left edge of
    // `right`; infinity when they share no row or a slot.
    // `sides(slot)` tells whether a slot of `slots` (in slot order) is on the left and on the right.
    template <class Sides>
    float RowGap(const std::vector<int>& slots, Sides sides) const;
    bool SeparateChildren(int connector);
    bool SeparateSpouseFamilies(PersonLinker& person);
    bool SpotIsFree(engine::Vec3 at, int exceptSlot) const;
    // The families redrawn when one family's anchor moves, in drawing order, and the slots that may move.
    void FamiliesMovedWith(int connector, std::vector<int>& families, std::vector<char>& moving) const;

    TreeLayoutSettings settings_;
    std::vector<std::string> slotIds_;
    std::unordered_map<std::string, int> slotIndex_;
    std::vector<engine::Vec3> slotPositions_;
    std::vector<int> nodeOfSlot_;
    // Per slot: the families it is a parent of, in connector order.
    std::vector<std::vector<int>> parentFamilies_;
    // Per slot: the places in generatedFamilies of the drawn families it is a member of, in drawing order.
    std::vector<std::vector<size_t>> drawnFamiliesOfSlot_;
    std::vector<bool> isDrawn_;
    std::vector<Connector> connectors_;
    // Scratch of the overlap mends, kept between calls.
    mutable std::vector<int> blockStack_;
    struct GapRow {
        long key;
        float leftEdge, rightEdge;  // right edge of the left side, left edge of the right side
    };
    mutable std::vector<GapRow> rowScratch_;
    std::vector<int> matchScratch_;
};

}  // namespace kinloom
