#pragma once
#include <string>
#include <vector>

#include "level/build/LevelData.h"
#include "level/cluelib/CluePrototype.h"
#include "level/relations/ConnectionPrototype.h"

namespace kinloom {

class FamilyPrototype;
class PersonPrototype;

class SublevelPrototype {
public:
    explicit SublevelPrototype(std::string sublevelId) : id(std::move(sublevelId)) {}

    std::string id;
    std::vector<FamilyPrototype*> families;
    std::vector<CluePrototype> clues;
    // The relation chosen per family member for its clue, in choosing order.
    std::vector<ConnectionPrototype> connections;
    // Persons already named as the other person of a chosen relation.
    std::vector<PersonPrototype*> clueCompleaters;

    // Families are recorded only once complete, so membership is fixed while the family count is.
    void AddFamily(FamilyPrototype* family) { families.push_back(family); }
    // Members of all families, family by family (a person in two of them is listed twice).
    std::vector<PersonPrototype*> PersonsInSublevel() const;
    bool SublevelContains(const PersonPrototype* person) const;
    bool SublevelContains(const PersonPrototype* a, const PersonPrototype* b) const;
    bool ClueCompleatersContains(const PersonPrototype* person) const;
    SublevelData GetData() const;

private:
    void RefreshMembers() const;
    mutable std::vector<const PersonPrototype*> members_;  // sorted; rebuilt when the family count changes
    mutable size_t membersFamilyCount_ = static_cast<size_t>(-1);
};

}  // namespace kinloom
