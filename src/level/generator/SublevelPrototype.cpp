/*
 * Collects the members of a sublevel's families, tests membership and builds the sublevel's data
 * record. Membership tests search a sorted list of pointers that is built on demand, so these
 * const methods write to mutable fields. Lists handed to callers follow the order of the families
 * instead, since pointer order means nothing to them.
 */
#include "level/generator/SublevelPrototype.h"

#include <algorithm>
#include <functional>

#include "level/generator/FamilyPrototype.h"
#include "level/generator/PersonPrototype.h"

namespace kinloom {

std::vector<PersonPrototype*> SublevelPrototype::PersonsInSublevel() const {
    std::vector<PersonPrototype*> persons;
    for (const FamilyPrototype* family : families) {
        auto members = family->GetFamilyMembers();
        persons.insert(persons.end(), members.begin(), members.end());
    }
    return persons;
}

// The stored count starts at the largest size_t, so the first call builds the list even for zero
// families. A person in two families stays in it twice, which does not disturb the search.
void SublevelPrototype::RefreshMembers() const {
    if (membersFamilyCount_ == families.size()) return;
    members_.clear();
    for (const FamilyPrototype* family : families) {
        members_.insert(members_.end(), family->_parents.begin(), family->_parents.end());
        members_.insert(members_.end(), family->_children.begin(), family->_children.end());
    }
    std::sort(members_.begin(), members_.end(), std::less<const PersonPrototype*>());
    membersFamilyCount_ = families.size();
}

// The search must use the comparator the list was sorted with.
bool SublevelPrototype::SublevelContains(const PersonPrototype* person) const {
    RefreshMembers();
    return std::binary_search(members_.begin(), members_.end(), person, std::less<const PersonPrototype*>());
}

bool SublevelPrototype::SublevelContains(const PersonPrototype* a, const PersonPrototype* b) const {
    return SublevelContains(a) && SublevelContains(b);
}

bool SublevelPrototype::ClueCompleatersContains(const PersonPrototype* person) const {
    return std::find(clueCompleaters.begin(), clueCompleaters.end(), person) != clueCompleaters.end();
}

SublevelData SublevelPrototype::GetData() const {
    SublevelData data;
    data.id = id;
    for (const FamilyPrototype* family : families) data.families.push_back(family->GetData());
    for (const CluePrototype& clue : clues) data.clues.push_back(clue.GetData());
    return data;
}

}  // namespace kinloom
