/*
 * Builds a clue and answers, from the slots its persons sit on at the moment of the call, whether
 * it is solved and who is still missing.
 */
#include "level/model/HintData.h"

#include "level/board/Person.h"

namespace kinloom {

namespace {
// A card that is gone sits on no slot.
bool IsSlotted(const engine::Ref<Person>& person) {
    const Person* p = person.Get();
    return p && p->Slot();
}
}  // namespace

HintData::HintData(std::string text, std::vector<engine::Ref<Person>> answerPersons)
    : _text(std::move(text)), _answerPersons(std::move(answerPersons)) {}

bool HintData::CheckAchieved() const {
    for (const auto& person : _answerPersons)
        if (!IsSlotted(person)) return false;
    return true;
}

std::vector<engine::Ref<Person>> HintData::GetUnslottedPersons() const {
    std::vector<engine::Ref<Person>> out;
    // A destroyed card counts as unslotted, so the list can hold dead references.
    for (const auto& person : _answerPersons)
        if (!IsSlotted(person)) out.push_back(person);
    return out;
}

}  // namespace kinloom
