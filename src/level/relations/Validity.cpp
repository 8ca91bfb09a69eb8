/*
 * Takes a snapshot of which parents and children of a family answer IsFree, then serves the free
 * ones as filtered lists. The flags stand at the same positions as the family's own members.
 */
#include "level/relations/Validity.h"

#include "engine/Log.h"
#include "level/generator/FamilyPrototype.h"
#include "level/generator/PersonPrototype.h"

namespace kinloom {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

std::vector<PersonPrototype*> Free(const std::vector<PersonPrototype*>& people, const std::vector<bool>& ok) {
    std::vector<PersonPrototype*> out;
    for (size_t i = 0; i < people.size(); ++i)
        if (ok[i]) out.push_back(people[i]);
    return out;
}
}  // namespace

Validity::Validity(FamilyPrototype* family) : Family(family) { InitializeRestrictions(); }

// Flags are appended and or-ed onto their starting false, so this runs once per object. An empty
// list leaves its side invalid; one valid side is enough for the family.
void Validity::InitializeRestrictions() {
    for (PersonPrototype* p : Family->_parents) ParentRestrictions.push_back(p->IsFree());
    for (PersonPrototype* c : Family->_children) ChildrenRestrictions.push_back(c->IsFree());
    for (bool b : ParentRestrictions) ParentsValid = ParentsValid || b;
    for (bool b : ChildrenRestrictions) ChildrenValid = ChildrenValid || b;
    FamilyValid = ParentsValid || ChildrenValid;
}

// The member list is read at the call but the flags are not, so the family must not gain or
// reorder members in between.
std::vector<PersonPrototype*> Validity::GetValidParents() const { return Free(Family->_parents, ParentRestrictions); }
std::vector<PersonPrototype*> Validity::GetValidChildren() const { return Free(Family->_children, ChildrenRestrictions); }

void Validity::EvaluateFamilyValidity() const {
    engine::Log::Info("Generator", "Checking " + Family->id);
    engine::Log::Warning("Generator", Family->id + " Parents Valid: " + TrueFalse(ParentsValid) +
                                          ", Children Valid: " + TrueFalse(ChildrenValid) +
                                          ", Family Valid: " + TrueFalse(FamilyValid));
}

}  // namespace kinloom
