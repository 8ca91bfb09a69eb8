#pragma once
#include <string>
#include <utility>
#include <vector>

#include "level/build/LevelData.h"
#include "level/person/PersonAttributes.h"
#include "level/relations/ConnectionPrototype.h"

namespace engine {
class Random;
}

namespace kinloom {

class FamilyPrototype;
class LevelPrototype;
class SublevelPrototype;

// A generated person: its id (the letter is its gender), the families it is child and parent of, and the
// relations in which it is the first person, per sublevel.
class PersonPrototype {
public:
    explicit PersonPrototype(LevelPrototype* level) : _levelPrototype(level) {}

    std::string id;
    Gender gender = Gender::None;
    Occupation profession = Occupation::None;
    NationalityType nationality = NationalityType::None;
    FamilyPrototype* _parentFamily = nullptr;
    FamilyPrototype* _familyA = nullptr;
    FamilyPrototype* _familyB = nullptr;
    // For a person made as a child: the sublevel being generated then.
    SublevelPrototype* _mySublevel = nullptr;

    FamilyPrototype* ParentFamily() const { return _parentFamily; }
    FamilyPrototype* FamilyA() const { return _familyA; }
    FamilyPrototype* FamilyB() const { return _familyB; }
    SublevelPrototype* MySublevel() const { return _mySublevel; }
    // Parent of fewer than two families: it can still link a new family as a parent.
    bool IsFree() const { return !_familyA || !_familyB; }

    void AddConnectionToSublevel(const SublevelPrototype* sublevel, ConnectionPrototype connection);
    // The person's relations there; empty (with an error logged) when it has none there.
    const std::vector<ConnectionPrototype>& GetConnectionsToSublevel(const SublevelPrototype* sublevel) const;
    bool HasConnectionsInSublevel(const SublevelPrototype* sublevel) const;
    // The other parents of its families (A, then B), without itself.
    std::vector<PersonPrototype*> GetSpouseIds() const;

    void SetNewRandomPersonId(engine::Random& random);
    void SetNewMalePersonId();
    void SetNewFemalePersonId();
    void SetNewPersonAsSameGender(const std::string& genderIndex);
    void SetNewPersonAsOpositeGender(const std::string& genderIndex);
    // A chance draw, then an occupation that fits the gender (None can come out).
    void SetProfession(engine::Random& random);

    PersonData GetData() const { return PersonData{id, "", "", "", {}}; }

private:
    LevelPrototype* _levelPrototype;
    // Few sublevels per level, so a list of pairs beats a map.
    std::vector<std::pair<const SublevelPrototype*, std::vector<ConnectionPrototype>>> sublevelConnections;
};

}  // namespace kinloom
