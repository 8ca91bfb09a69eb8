/*
 * Holds the parents and children of one generated family as bare pointers and hands out members,
 * random picks and a plain data copy that refers to persons by id.
 */
#include "level/generator/FamilyPrototype.h"

#include "engine/Random.h"
#include "level/generator/PersonPrototype.h"

namespace kinloom {
namespace {
PersonPrototype* Pick(engine::Random& random, const std::vector<PersonPrototype*>& list) {
    // Returns before drawing, so an empty list leaves the random sequence untouched.
    if (list.empty()) return nullptr;
    return list[random.Range(0, static_cast<int>(list.size()))];
}
std::vector<std::string> Ids(const std::vector<PersonPrototype*>& list) {
    std::vector<std::string> ids;
    ids.reserve(list.size());
    for (const PersonPrototype* p : list) ids.push_back(p->id);
    return ids;
}
}  // namespace

std::vector<PersonPrototype*> FamilyPrototype::GetFamilyMembers() const {
    std::vector<PersonPrototype*> members = _parents;
    members.insert(members.end(), _children.begin(), _children.end());
    return members;
}

PersonPrototype* FamilyPrototype::GetRandomParent(engine::Random& random) const { return Pick(random, _parents); }
PersonPrototype* FamilyPrototype::GetRandomChild(engine::Random& random) const { return Pick(random, _children); }

// The ids are copied in list order, so the data stays usable after the prototypes are gone.
FamilyData FamilyPrototype::GetData() const { return FamilyData{id, Ids(_parents), Ids(_children)}; }

}  // namespace kinloom
