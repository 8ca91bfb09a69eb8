#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "level/relations/LevelRelations.h"

namespace kinloom {

// Where each person stands: the index of its place, or -1 while its card is in a tray.
using Placement = std::vector<int>;

// The placements of one stage's open cards that satisfy every clue of the stage.
struct StageSolution {
    int stage = -1;
    // The cards still in the tray when solving began, in search order.
    std::vector<int> persons;
    // One per arrangement: the place of each of `persons`.
    std::vector<std::vector<int>> arrangements;
    // The search hit its bound: the arrangements found are not all there are.
    bool bounded = false;

    // Keeps the arrangements that put `person` on `place`; false when none did.
    bool Narrow(int person, int place);
    // Per place of the stage: the persons some remaining arrangement puts there (by place index).
    std::vector<std::vector<int>> AcceptedPersons(int personCount) const;
};

// Finds the ways the open cards of a stage can stand so that every clue of the stage holds, given where the
// earlier cards stand. Unless asked not to, it keeps only the ways from which every later stage can still be
// solved, so no right drop ever leads to a stage without an answer.
class StageSolver {
public:
    // Steps of search before it gives up. A step is a try of a card on a place, a clue checked, a person moved
    // when a finished stage is read for the next, or a person read into a remembered key; the bound is about
    // 2 ms of search in a release build.
    static constexpr size_t kDefaultWork = 250'000;

    explicit StageSolver(const LevelRelations& relations, size_t maxWork = kDefaultWork);

    StageSolution Solve(int stage, const Placement& placed, bool lookAhead = true);
    // Whether the stage's open cards can stand somehow so that its clues hold (later stages not asked); true
    // too when the search hits its bound, as nothing can be said then.
    bool HasAnswer(int stage, const Placement& placed);
    // Whether the clue holds with the persons where `placed` has them (false while one is not placed).
    bool Holds(int stage, const StageClue& clue, const Placement& placed) const;
    // Whether, however the player answers each stage within its clues, every later stage still has an answer;
    // false too when the search hits its bound.
    bool EveryAnswerLeadsOn(const Placement& placed, int fromStage = 0);
    size_t Work() const { return work_; }
    // A finished stage as later stages read it. A card on the place of a person of its own gender takes that
    // person's part from then on (later clues about that person mean it), so later stages see everyone of the
    // stage on their own places except where a man and a woman traded places. `parts[q]`, when given, becomes
    // the person whose card now plays person q.
    Placement Relabel(int stage, const Placement& placed, std::vector<int>* parts = nullptr) const;

private:
    // Counts `steps` of work; true once the bound is passed.
    bool Spend(size_t steps);
    Placement RelabelCounted(int stage, const Placement& placed);
    template <class Visit>
    bool Enumerate(int stage, Placement& placed, Visit&& visit);
    bool Completes(int stage, Placement& placed);
    bool EveryAnswerFrom(int stage, Placement& placed);
    template <class Compute>
    bool Remembered(std::vector<std::map<std::vector<int>, bool>>& memo, int stage, Placement& placed, Compute&& compute);

    const LevelRelations& relations_;
    size_t maxWork_;
    size_t work_ = 0;
    bool bounded_ = false;
    // Per stage: the persons of earlier stages that clues of this stage or later ones name.
    std::vector<std::vector<int>> namedFrom_;
    std::vector<std::map<std::vector<int>, bool>> completes_, leadsOn_;
};

}  // namespace kinloom
