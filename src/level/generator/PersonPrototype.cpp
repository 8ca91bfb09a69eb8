/*
 * Gives a generated person its id, gender and occupation, and keeps its relations grouped by
 * sublevel. Ids are numbered from two counters held by the level, so all persons of one level draw
 * from the same two sequences. An id setter has to run before the occupation draw, which reads the
 * gender that the setter leaves behind. Sublevels are matched by pointer, not by their id text.
 */
#include "level/generator/PersonPrototype.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/util/ListExtension.h"
#include "level/generator/FamilyPrototype.h"
#include "level/generator/LevelPrototype.h"
#include "level/generator/SublevelPrototype.h"

namespace kinloom {

// A sublevel gets one entry at most, because a known one is extended in place; this lets the
// lookups stop at the first match.
void PersonPrototype::AddConnectionToSublevel(const SublevelPrototype* sublevel, ConnectionPrototype connection) {
    for (auto& [owner, list] : sublevelConnections)
        if (owner == sublevel) {
            list.push_back(std::move(connection));
            return;
        }
    sublevelConnections.emplace_back(sublevel, std::vector<ConnectionPrototype>{std::move(connection)});
}

// The reference points into this person's storage, and a first relation added for another sublevel
// may move that storage. HasConnectionsInSublevel answers the same question without logging.
const std::vector<ConnectionPrototype>& PersonPrototype::GetConnectionsToSublevel(const SublevelPrototype* sublevel) const {
    for (const auto& [owner, list] : sublevelConnections)
        if (owner == sublevel) return list;
    static const std::vector<ConnectionPrototype> kNone;
    engine::Log::Error("Generator", id + " has no relations in " + (sublevel ? sublevel->id : std::string("no sublevel")));
    return kNone;
}

bool PersonPrototype::HasConnectionsInSublevel(const SublevelPrototype* sublevel) const {
    for (const auto& entry : sublevelConnections)
        if (entry.first == sublevel) return true;
    return false;
}

// A person who is parent with this one in both families is listed twice.
std::vector<PersonPrototype*> PersonPrototype::GetSpouseIds() const {
    std::vector<PersonPrototype*> spouses;
    for (const FamilyPrototype* family : {_familyA, _familyB})
        if (family)
            for (PersonPrototype* p : family->_parents)
                if (p != this) spouses.push_back(p);
    return spouses;
}

void PersonPrototype::SetNewRandomPersonId(engine::Random& random) {
    if (random.Range(0, 2) != 0) SetNewMalePersonId();
    else SetNewFemalePersonId();
}

// The counter is raised before it is read: from a count of 0 the first male is M1, the next M2. A
// second call on the same person uses up another number.
void PersonPrototype::SetNewMalePersonId() {
    _levelPrototype->MaleCount(_levelPrototype->MaleCount() + 1);
    id = "M" + std::to_string(_levelPrototype->MaleCount());
    gender = Gender::Male;
}

void PersonPrototype::SetNewFemalePersonId() {
    _levelPrototype->FemaleCount(_levelPrototype->FemaleCount() + 1);
    id = "F" + std::to_string(_levelPrototype->FemaleCount());
    gender = Gender::Female;
}

void PersonPrototype::SetNewPersonAsSameGender(const std::string& genderIndex) {
    if (IsMalePersonId(genderIndex)) SetNewMalePersonId();
    else SetNewFemalePersonId();
}

// Only the passed id is read, not a person; an id that does not test as male counts as female
// here, so the new person becomes male.
void PersonPrototype::SetNewPersonAsOpositeGender(const std::string& genderIndex) {
    if (IsMalePersonId(genderIndex)) SetNewFemalePersonId();
    else SetNewMalePersonId();
}

// When the chance draw fails, the profession keeps the value it had. An occupation added to
// AllOccupations() is open to both genders unless it is excluded in the lists below.
void PersonPrototype::SetProfession(engine::Random& random) {
    if (!_levelPrototype->Tuner().HasProfession(random)) return;
    static const std::vector<Occupation> kForMen = [] {
        std::vector<Occupation> v;
        for (Occupation o : AllOccupations())
            if (o != Occupation::Nurse && o != Occupation::Nun && o != Occupation::Waitress &&
                o != Occupation::Stewardess)
                v.push_back(o);
        return v;
    }();
    static const std::vector<Occupation> kForWomen = [] {
        using O = Occupation;
        std::vector<Occupation> v;
        for (O o : AllOccupations())
            switch (o) {
                case O::Barber: case O::Bellboy: case O::Butler: case O::Clown: case O::Judge: case O::Monk:
                case O::Pilot: case O::Steward: case O::Priest: case O::Prisoner: case O::Waiter: case O::Pirate:
                    break;
                default: v.push_back(o);
            }
        return v;
    }();
    // Anything but Gender::Male, None included, draws from the women's list.
    profession = ListExtension::Shuffle(gender == Gender::Male ? kForMen : kForWomen, random.Keys()).front();
}

}  // namespace kinloom
