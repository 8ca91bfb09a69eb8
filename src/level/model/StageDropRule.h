#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "level/relations/StageSolver.h"

namespace kinloom {

class Person;
class PersonSlot;
class Sublevel;

// The drop rule of a built level: a card is right on a slot when some way of finishing the stage that satisfies
// every clue (and leaves every later stage an answer) puts it there. Each right put narrows the ways left,
// and every open slot of the stage accepts exactly the cards some remaining way puts on it.
class StageDropRule {
public:
    // Person i of `relations` is cards[i] and its own place is slots[i].
    StageDropRule(std::shared_ptr<const LevelRelations> relations, std::vector<engine::Ref<PersonSlot>> slots,
                  std::vector<engine::Ref<Person>> cards, size_t maxWork = StageSolver::kDefaultWork);

    // Solves the stage from where the cards stand now and sets what its open slots accept.
    void BeginStage(int stage);
    // A right put of the card on the slot: the ways that disagree with it are dropped.
    void Put(const Person& person, const PersonSlot& slot);
    // The stage is done: a card that stands on the place of another person of its sex takes that person's id
    // (and where it is shown enabled), so later clues about that person name the card the player put there.
    // Gives the cards whose part changed: (the card that had the part, the card that has it now).
    std::vector<std::pair<engine::Ref<Person>, engine::Ref<Person>>> FinishStage();

    // One slot per card, all from the first remaining way, so the cards fit together; none for a card that is not
    // an open card of the stage (or while the rule falls back).
    std::vector<engine::Ref<PersonSlot>> PlacesFor(const std::vector<engine::Ref<Person>>& cards) const;

    int Stage() const { return solution_.stage; }
    const StageSolution& Solution() const { return solution_; }
    // The search found no way: each slot takes its own card, as the level text has it (or any open card, where its
    // own card already stands elsewhere).
    bool IsFallback() const { return fallback_; }

private:
    int CardIndex(const Person& person) const;
    int SlotIndex(const PersonSlot& slot) const;
    Placement CurrentPlacement() const;
    void ApplyAccepted();

    std::shared_ptr<const LevelRelations> relations_;
    StageSolver solver_;
    size_t maxWork_;
    std::vector<engine::Ref<PersonSlot>> slots_;
    std::vector<engine::Ref<Person>> cards_;
    StageSolution solution_;
    bool fallback_ = false;
    bool loggedFallback_ = false;
};

}  // namespace kinloom
