#pragma once
#include <string>
#include <vector>

#include "level/build/LevelData.h"

namespace engine {
class Random;
}

namespace kinloom {

class PersonPrototype;

class FamilyPrototype {
public:
    explicit FamilyPrototype(std::string familyId) : id(std::move(familyId)) {}

    std::string id;
    std::vector<PersonPrototype*> _parents;
    std::vector<PersonPrototype*> _children;

    const std::vector<PersonPrototype*>& Parents() const { return _parents; }
    const std::vector<PersonPrototype*>& Children() const { return _children; }
    // Parents, then children.
    std::vector<PersonPrototype*> GetFamilyMembers() const;
    // By an integer draw of the shared generator; null on an empty list.
    PersonPrototype* GetRandomParent(engine::Random& random) const;
    PersonPrototype* GetRandomChild(engine::Random& random) const;
    FamilyData GetData() const;
};

}  // namespace kinloom
