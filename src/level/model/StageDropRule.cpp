/*
 * Turns the solver's arrangements into the lists of cards that slots accept. One index runs
 * through the whole class: person i, the card cards_[i] and that person's own place slots_[i],
 * with -1 for none. BeginStage reads the board into a Placement and solves from it, Put narrows
 * the result, and both pass it on to the slots through ApplyAccepted. FinishStage then reorders
 * cards_, so it has to run before the next BeginStage for that solve to see each card under its
 * new person.
 */
#include "level/model/StageDropRule.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Sublevel.h"

namespace kinloom {

// relations_ is declared before solver_ and so is initialized first; solver_ has to read the
// member, because the parameter has already been moved from.
StageDropRule::StageDropRule(std::shared_ptr<const LevelRelations> relations, std::vector<engine::Ref<PersonSlot>> slots,
                             std::vector<engine::Ref<Person>> cards, size_t maxWork)
    : relations_(std::move(relations)), solver_(*relations_, maxWork), maxWork_(maxWork), slots_(std::move(slots)), cards_(std::move(cards)) {}

int StageDropRule::CardIndex(const Person& person) const {
    for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i] == &person) return static_cast<int>(i);
    return -1;
}

int StageDropRule::SlotIndex(const PersonSlot& slot) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == &slot) return static_cast<int>(i);
    return -1;
}

// Entry i is the slot index under card i, or -1 for a null card, a card on no slot, or a slot
// outside slots_.
Placement StageDropRule::CurrentPlacement() const {
    Placement placed(cards_.size(), -1);
    for (size_t i = 0; i < cards_.size(); ++i)
        if (const Person* card = cards_[i].Get(); card && card->Slot()) placed[i] = SlotIndex(*card->Slot());
    return placed;
}

// A stage out of range leaves the previous solution and the slots' lists as they were.
void StageDropRule::BeginStage(int stage) {
    if (stage < 0 || stage >= relations_->StageCount()) return;
    solution_ = solver_.Solve(stage, CurrentPlacement());
    // Past the bound every way found so far is still a right one; only with none does the text's answer rule.
    fallback_ = solution_.arrangements.empty();
    // Logged at most once per rule object, even if later stages also run into it. Stages count
    // from 0 here and from 1 in the text.
    if ((fallback_ || solution_.bounded) && !loggedFallback_) {
        loggedFallback_ = true;
        if (!fallback_)
            engine::Log::Warning(fmt::format("[Level] Stage {} needs more than {} steps of search; {} ways found are kept",
                                             stage + 1, maxWork_, solution_.arrangements.size()));
        else
            engine::Log::Warning(fmt::format("[Level] Stage {} {}; each slot takes its own card", stage + 1,
                                             solution_.bounded ? fmt::format("needs more than {} steps of search", maxWork_)
                                                               : std::string("has no placement that satisfies every clue")));
    }
    ApplyAccepted();
}

// Expects the card to be seated already, since both the new solve and ApplyAccepted read the
// board. Cards or slots the rule doesn't know, and slots of another stage, change nothing.
void StageDropRule::Put(const Person& person, const PersonSlot& slot) {
    const int card = CardIndex(person), place = SlotIndex(slot);
    if (card < 0 || place < 0 || fallback_ || solution_.stage != relations_->StageOf(place)) return;
    // A put the remaining ways do not hold (a card placed by hand) starts the stage over from the board.
    if (!solution_.Narrow(card, place)) {
        BeginStage(solution_.stage);
        return;
    }
    ApplyAccepted();
}

// The result runs parallel to `cards`, with null where no place is given.
std::vector<engine::Ref<PersonSlot>> StageDropRule::PlacesFor(const std::vector<engine::Ref<Person>>& cards) const {
    std::vector<engine::Ref<PersonSlot>> places(cards.size());
    if (fallback_ || solution_.arrangements.empty()) return places;
    const std::vector<int>& way = solution_.arrangements.front();
    for (size_t c = 0; c < cards.size(); ++c) {
        const int card = cards[c] ? CardIndex(*cards[c]) : -1;
        const auto at = std::find(solution_.persons.begin(), solution_.persons.end(), card);
        if (card < 0 || at == solution_.persons.end() || cards[c]->Slot()) continue;
        // A way is indexed by position in solution_.persons, not by person: with persons {4, 5,
        // 6}, card 5 is at position 1 and gets slots_[way[1]].
        places[c] = slots_[way[static_cast<size_t>(at - solution_.persons.begin())]];
    }
    return places;
}

std::vector<std::pair<engine::Ref<Person>, engine::Ref<Person>>> StageDropRule::FinishStage() {
    std::vector<std::pair<engine::Ref<Person>, engine::Ref<Person>>> moved;
    const int stage = solution_.stage;
    if (stage < 0) return moved;
    std::vector<int> parts;
    solver_.Relabel(stage, CurrentPlacement(), &parts);
    std::vector<engine::Ref<Person>> cards = cards_;
    // Copied before any card changes, because two cards may trade parts and the first
    // SetActiveEnabledSublevel would overwrite the list the second one needs.
    std::vector<std::vector<engine::Ref<Sublevel>>> enabled(cards_.size());
    for (int q : relations_->NewPersons(stage))
        if (cards_[q]) enabled[q] = cards_[q]->ActiveEnabledSublevels();
    // parts[q] is the card that takes over person q. If cards 4 and 5 traded places, parts[4] is 5
    // and parts[5] is 4. Reads go to the old cards_ and writes to the copy, so the second step
    // still finds the original card 4.
    for (int q : relations_->NewPersons(stage)) {
        if (parts[q] < 0 || parts[q] == q) continue;
        Person* card = cards_[parts[q]].Get();
        if (!card || !cards_[q]) continue;
        card->SetID(relations_->IdOf(q));
        card->GetSceneObject().SetName("Person-" + relations_->IdOf(q));
        card->SetActiveEnabledSublevel(enabled[q]);
        cards[q] = card;
        moved.emplace_back(cards_[q], card);
    }
    cards_ = std::move(cards);
    return moved;
}

void StageDropRule::ApplyAccepted() {
    const int stage = solution_.stage;
    const Placement placed = CurrentPlacement();
    std::vector<std::vector<int>> accepted = solution_.AcceptedPersons(relations_->PersonCount());
    // An occupied slot accepts just the card on it; the other cases apply to open slots only.
    for (int place : relations_->NewPersons(stage)) {
        PersonSlot* slot = slots_[place].Get();
        if (!slot) continue;
        std::vector<engine::Ref<Person>> persons;
        for (size_t p = 0; p < placed.size(); ++p)
            if (placed[p] == place) persons.push_back(cards_[p]);
        if (persons.empty() && fallback_) {
            // Its own card, or, when that stands elsewhere, any open card whose own slot is taken, so that no tray
            // card is left without a slot.
            if (placed[place] < 0) persons.push_back(cards_[place]);
            else
                for (int p : relations_->NewPersons(stage))
                    if (placed[p] < 0 && std::find(placed.begin(), placed.end(), p) != placed.end()) persons.push_back(cards_[p]);
        }
        if (persons.empty())
            for (int p : accepted[place]) persons.push_back(cards_[p]);
        slot->SetPossiblePersons(std::move(persons));
    }
}

}  // namespace kinloom
