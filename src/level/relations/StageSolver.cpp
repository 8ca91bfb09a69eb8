/*
 * Searches by backtracking for the ways a stage's open cards can fill its free places, and
 * recurses into later stages to see whether they remain solvable. Solve, HasAnswer and
 * EveryAnswerLeadsOn reset the work counter and then search through Enumerate, which hands each
 * full arrangement to a visitor; the recursive visitors relabel it before asking about the next
 * stage. Answers about later stages are kept in two memos that outlive a call. One step budget
 * covers the whole recursion, so a result of the private helpers counts only while bounded_ is
 * false.
 */
#include "level/relations/StageSolver.h"

#include <algorithm>
#include <map>

namespace kinloom {

// A person's position in `persons` is its column in every arrangement. An unknown person returns
// false and leaves the arrangements alone, while a place no arrangement gives the person returns
// false with the list emptied.
bool StageSolution::Narrow(int person, int place) {
    const auto at = std::find(persons.begin(), persons.end(), person);
    if (at == persons.end()) return false;
    const size_t i = static_cast<size_t>(at - persons.begin());
    std::erase_if(arrangements, [&](const std::vector<int>& a) { return a[i] != place; });
    return !arrangements.empty();
}

std::vector<std::vector<int>> StageSolution::AcceptedPersons(int personCount) const {
    std::vector<std::vector<int>> accepted(static_cast<size_t>(personCount));
    for (const auto& arrangement : arrangements)
        for (size_t i = 0; i < persons.size(); ++i) {
            auto& list = accepted[static_cast<size_t>(arrangement[i])];
            if (std::find(list.begin(), list.end(), persons[i]) == list.end()) list.push_back(persons[i]);
        }
    for (auto& list : accepted) std::sort(list.begin(), list.end());
    return accepted;
}

// The solver keeps a reference, so `relations` must outlive it. The extra last entry of namedFrom_
// stays empty and starts the backward pass; the memo sizes read namedFrom_, which the class must
// therefore declare before them.
StageSolver::StageSolver(const LevelRelations& relations, size_t maxWork)
    : relations_(relations), maxWork_(maxWork), namedFrom_(static_cast<size_t>(relations.StageCount()) + 1),
      completes_(namedFrom_.size()), leadsOn_(namedFrom_.size()) {
    for (int stage = relations.StageCount() - 1; stage >= 0; --stage) {
        std::vector<int>& named = namedFrom_[stage];
        named = namedFrom_[stage + 1];
        // Persons of this stage have no settled place when it begins, so they leave the list here.
        // If stage 2 names someone of stage 0 and someone of stage 1, namedFrom_[1] keeps only the
        // one of stage 0.
        std::erase_if(named, [&](int p) { return relations.StageOf(p) >= stage; });
        for (int p : relations.EarlierPersonsNamed(stage))
            if (std::find(named.begin(), named.end(), p) == named.end()) named.push_back(p);
    }
}

bool StageSolver::Spend(size_t steps) {
    work_ += steps;
    if (work_ > maxWork_) bounded_ = true;
    return bounded_;
}

Placement StageSolver::RelabelCounted(int stage, const Placement& placed) {
    Spend(2 * relations_.NewPersons(stage).size());
    return Relabel(stage, placed);
}

// What the stages from `stage` on can do depends only on where the earlier persons their clues name stand.
template <class Compute>
bool StageSolver::Remembered(std::vector<std::map<std::vector<int>, bool>>& memo, int stage, Placement& placed,
                             Compute&& compute) {
    std::vector<int> key;
    key.reserve(namedFrom_[stage].size());
    for (int p : namedFrom_[stage]) key.push_back(placed[p]);
    auto& known = memo[stage];
    // A lookup reads the key about log2(size) times.
    size_t depth = 1;
    for (size_t n = known.size(); n > 1; n /= 2) ++depth;
    if (Spend(key.size() * depth)) return false;
    if (auto it = known.find(key); it != known.end()) return it->second;
    const bool result = compute();
    // A result cut short by the bound is no answer, and storing it would mislead later calls that
    // start with a fresh budget.
    if (!bounded_) known.emplace(std::move(key), result);
    return result;
}

bool StageSolver::Holds(int stage, const StageClue& clue, const Placement& placed) const {
    if (!clue.kinds) return true;
    if (clue.first < 0 || clue.second < 0) return false;
    const int a = placed[clue.first], b = placed[clue.second];
    // Every asked bit must be present: a cell of 0b0110 meets 0b0010 but not 0b0011. The sign
    // tests come first because Kinds indexes unchecked.
    return a >= 0 && b >= 0 && (relations_.Kinds(stage, a, b) & clue.kinds) == clue.kinds;
}

// Calls visit(placed) for each way the stage's open cards can stand with every clue holding; stops and answers
// true as soon as visit does (or the bound is hit).
template <class Visit>
bool StageSolver::Enumerate(int stage, Placement& placed, Visit&& visit) {
    const std::vector<int>& persons = relations_.NewPersons(stage);
    std::vector<int> open;
    std::vector<bool> taken(placed.size(), false);
    for (int p : persons) {
        if (placed[p] < 0) open.push_back(p);
        else taken[placed[p]] = true;
    }
    std::vector<int> places;
    for (int q : persons)
        if (!taken[q]) places.push_back(q);
    // The counts differ when a card of this stage stands on another stage's place, or two share
    // one; then the open cards cannot fill the stage exactly.
    if (places.size() != open.size()) return false;

    // Clues between cards already standing are settled now; the others are checked as soon as their second
    // card is tried, and cards are tried in an order that reaches a check early.
    auto isOpen = [&](int p) { return std::find(open.begin(), open.end(), p) != open.end(); };
    std::vector<const StageClue*> pending;
    for (const StageClue& clue : relations_.Clues(stage)) {
        if (!clue.kinds) continue;
        if (clue.first < 0 || clue.second < 0) return false;
        const bool firstOpen = isOpen(clue.first), secondOpen = isOpen(clue.second);
        if ((!firstOpen && placed[clue.first] < 0) || (!secondOpen && placed[clue.second] < 0)) return false;
        if (!firstOpen && !secondOpen) {
            if (!Holds(stage, clue, placed)) return false;
        } else {
            pending.push_back(&clue);
        }
    }
    std::vector<int> order;
    std::vector<bool> ordered(placed.size(), false);
    auto known = [&](int p) { return ordered[p] || !isOpen(p); };
    while (order.size() < open.size()) {
        // Greedy choice of the card that makes the most pending clues checkable. With clues A-B
        // and B-C and all three open, the scores start at 0 and A wins as the first; then B scores
        // 1 against 0 for C and goes next.
        int best = -1, bestScore = -1;
        for (int p : open) {
            if (ordered[p]) continue;
            int score = 0;
            for (const StageClue* c : pending)
                score += (c->first == p && known(c->second)) || (c->second == p && known(c->first));
            if (score > bestScore) best = p, bestScore = score;
        }
        ordered[best] = true;
        order.push_back(best);
    }
    if (Spend(open.size() * (open.size() + pending.size()))) return true;
    std::vector<std::vector<const StageClue*>> checks(order.size());
    std::vector<int> depthOf(placed.size(), -1);
    for (size_t d = 0; d < order.size(); ++d) depthOf[order[d]] = static_cast<int>(d);
    // A standing card keeps depth -1, so the larger depth is that of the open card tried last. A
    // pending clue has at least one open card, which keeps the index from going negative.
    for (const StageClue* c : pending)
        checks[static_cast<size_t>(std::max(depthOf[c->first], depthOf[c->second]))].push_back(c);

    std::vector<bool> used(places.size(), false);
    auto search = [&](auto& self, size_t depth) -> bool {
        // The visitor sees the live placement, which is undone afterwards, so it must copy what it
        // keeps. With no open cards it is called once, at depth 0.
        if (depth == order.size()) return visit(placed);
        const int person = order[depth];
        for (size_t i = 0; i < places.size(); ++i) {
            if (used[i]) continue;
            if (Spend(1 + checks[depth].size())) return true;
            placed[person] = places[i];
            bool fits = true;
            for (const StageClue* c : checks[depth])
                if (!Holds(stage, *c, placed)) {
                    fits = false;
                    break;
                }
            if (fits) {
                used[i] = true;
                const bool stop = self(self, depth + 1);
                used[i] = false;
                if (stop) {
                    // Undone on a stop as well, so `placed` returns to the caller as it came.
                    placed[person] = -1;
                    return true;
                }
            }
            placed[person] = -1;
        }
        return false;
    };
    return search(search, 0);
}

Placement StageSolver::Relabel(int stage, const Placement& placed, std::vector<int>* parts) const {
    const std::vector<int>& persons = relations_.NewPersons(stage);
    auto male = [&](int p) { return IsMalePersonId(relations_.IdOf(p)); };
    std::vector<int> part(placed.size(), -1);
    std::vector<bool> given(placed.size(), false);
    // part[q] = p means card p plays person q. Men 3 and 5 on each other's places give part[5] = 3
    // and part[3] = 5, and both end up on their own places; a man and a woman who traded are left
    // for the next loop.
    for (int p : persons)
        if (const int q = placed[p]; q >= 0 && male(p) == male(q)) part[q] = p, given[p] = true;
    // Whoever traded places with the other sex keeps its own part where it can, else takes a free one of its sex.
    for (int q : persons)
        if (part[q] < 0 && !given[q]) part[q] = q, given[q] = true;
    // Needed for longer cycles: man 1 on woman 4's place, she on man 2's, he on man 1's. Card 2
    // plays 1 and card 4 plays 4, so person 2 gets the one man left, card 1.
    for (int q : persons) {
        if (part[q] >= 0) continue;
        for (int p : persons)
            if (!given[p] && male(p) == male(q)) {
                part[q] = p, given[p] = true;
                break;
            }
    }
    Placement relabelled = placed;
    for (int q : persons)
        if (part[q] >= 0) relabelled[q] = placed[part[q]];
    if (parts) *parts = std::move(part);
    return relabelled;
}

bool StageSolver::Completes(int stage, Placement& placed) {
    if (stage >= relations_.StageCount()) return true;
    return Remembered(completes_, stage, placed, [&] {
        bool found = false;
        Enumerate(stage, placed, [&](Placement& next) {
            Placement relabelled = RelabelCounted(stage, next);
            found = Completes(stage + 1, relabelled);
            return found || bounded_;
        });
        return found && !bounded_;
    });
}

StageSolution StageSolver::Solve(int stage, const Placement& start, bool lookAhead) {
    StageSolution solution;
    solution.stage = stage;
    bounded_ = false;
    work_ = 0;
    Placement placed = start;
    for (int p : relations_.NewPersons(stage))
        if (placed[p] < 0) solution.persons.push_back(p);
    Enumerate(stage, placed, [&](Placement& next) {
        if (lookAhead) {
            Placement relabelled = RelabelCounted(stage, next);
            const bool leadsOn = Completes(stage + 1, relabelled);
            // The arrangement in hand is undecided when the bound hits, so it is not kept, and
            // true ends the search.
            if (bounded_) return true;
            if (!leadsOn) return false;
        }
        std::vector<int> arrangement;
        arrangement.reserve(solution.persons.size());
        for (int p : solution.persons) arrangement.push_back(next[p]);
        solution.arrangements.push_back(std::move(arrangement));
        return false;
    });
    solution.bounded = bounded_;
    return solution;
}

bool StageSolver::HasAnswer(int stage, const Placement& start) {
    bounded_ = false;
    work_ = 0;
    Placement placed = start;
    bool found = false;
    Enumerate(stage, placed, [&](Placement&) { return found = true; });
    return found || bounded_;
}

bool StageSolver::EveryAnswerFrom(int stage, Placement& placed) {
    if (stage >= relations_.StageCount()) return true;
    return Remembered(leadsOn_, stage, placed, [&] {
        // `any` is needed because a stage without answers would otherwise pass with `all` still
        // true.
        bool any = false, all = true;
        Enumerate(stage, placed, [&](Placement& next) {
            any = true;
            Placement relabelled = RelabelCounted(stage, next);
            all = EveryAnswerFrom(stage + 1, relabelled);
            return !all || bounded_;
        });
        return any && all && !bounded_;
    });
}

bool StageSolver::EveryAnswerLeadsOn(const Placement& start, int fromStage) {
    bounded_ = false;
    work_ = 0;
    Placement placed = start;
    return EveryAnswerFrom(fromStage, placed);
}

}  // namespace kinloom
