#pragma once
#include <vector>

namespace kinloom {

class FamilyPrototype;
class PersonPrototype;

// Which members of a family can still link a new family: a person is free while it is parent of fewer than
// two families. Evaluated at construction.
class Validity {
public:
    explicit Validity(FamilyPrototype* family);

    bool FamilyValid = false;
    bool ParentsValid = false;
    bool ChildrenValid = false;
    FamilyPrototype* Family = nullptr;
    std::vector<bool> ParentRestrictions;
    std::vector<bool> ChildrenRestrictions;

    std::vector<PersonPrototype*> GetValidParents() const;
    std::vector<PersonPrototype*> GetValidChildren() const;
    // Logs the verdict; a diagnostic, not used by the generation.
    void EvaluateFamilyValidity() const;

private:
    void InitializeRestrictions();
};

}  // namespace kinloom
