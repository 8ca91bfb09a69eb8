#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level/build/LevelData.h"
#include "level/generator/DynamicLevelTuner.h"
#include "level/generator/FamilyPrototype.h"
#include "level/generator/PersonPrototype.h"
#include "level/generator/SublevelPrototype.h"

namespace engine {
class Random;
}

namespace kinloom {

class ClueManager;
class DynamicLevelGenerator;

// A person that received an occupation, once per visit.
struct PersonDataPrototype {
    PersonPrototype* person = nullptr;
    std::string sprite;
    PersonData GetData() const { return PersonData{person->id, sprite, "", "", {}}; }
};

// The person that joins a new family to the tree, and where it goes.
struct LinkerObject {
    PersonPrototype* person = nullptr;
    bool isParent = false;         // sought among parents
    bool linkingToParent = false;  // takes a parent place in the new family
};

struct SublevelLinker {
    PersonPrototype* person = nullptr;
    std::vector<SublevelPrototype*> linkingSublevels;
};

// One generation: families of every sublevel joined through linking persons, their relations, occupations and
// clues, handed out as level records. Owns every person, family and sublevel it makes.
class LevelPrototype {
public:
    LevelPrototype() = default;
    LevelPrototype(const LevelPrototype&) = delete;
    LevelPrototype& operator=(const LevelPrototype&) = delete;

    // Draws from `random` (its Keys() stream for the shuffles) and from nothing else.
    void GenerateData(DynamicLevelGenerator& dynamicLevelGenerator, engine::Random& random);
    // Valid after GenerateData; the same record on every call.
    const LevelData& GetLevelData();
    void Reset();

    std::vector<PersonData> GetPersonData() const;
    std::vector<SublevelData> GetSubLevelData() const;

    const DynamicLevelTuner& Tuner() const;
    const ClueManager& GetClueManager() const;
    int MaleCount() const { return _maleCount; }
    void MaleCount(int value) { _maleCount = value; }
    int FemaleCount() const { return _femaleCount; }
    void FemaleCount(int value) { _femaleCount = value; }

    const std::vector<std::unique_ptr<SublevelPrototype>>& Sublevels() const { return _subLevelPrototypes; }
    const std::vector<FamilyPrototype*>& GeneratedFamilies() const { return _generatedFamilies; }
    const std::vector<std::string>& NewExecutionOrder() const { return newExecutionOrder; }
    const std::vector<SublevelLinker>& SublevelLinkers() const { return sublevelLinkers; }
    const std::vector<PersonDataPrototype>& PersonDataPrototypes() const { return _personDataPrototypes; }

    // Building blocks, also for tests that lay out a family set by hand.
    PersonPrototype* NewPerson();
    FamilyPrototype* NewFamily(std::string id);
    SublevelPrototype* NewSublevel();

private:
    void ManageFamilyGeneration(int familyId, SublevelPrototype& sublevel);
    FamilyPrototype* GenerateFamily(int familyId);
    LinkerObject GetLinkingPerson(const std::vector<FamilyPrototype*>& families) const;
    void ManageConnection(const LinkerObject& linker, FamilyPrototype& newFamily);
    void RecordFamily(FamilyPrototype* family, SublevelPrototype& sublevel);
    void OnNewSublevelAddLinker(SublevelPrototype* sublevel, PersonPrototype* person);

    int _maleCount = 0;
    int _femaleCount = 0;
    LevelData _levelData;
    std::vector<std::unique_ptr<SublevelPrototype>> _subLevelPrototypes;
    std::vector<FamilyPrototype*> _generatedFamilies;
    DynamicLevelGenerator* _dynamicLevelGenerator = nullptr;
    engine::Random* _random = nullptr;  // the generation's, while GenerateData runs
    std::vector<std::string> newExecutionOrder;
    std::vector<SublevelLinker> sublevelLinkers;
    std::vector<PersonDataPrototype> _personDataPrototypes;
    // Storage of the graph; persons replaced by a linking person stay here unreferenced.
    std::vector<std::unique_ptr<PersonPrototype>> persons_;
    std::vector<std::unique_ptr<FamilyPrototype>> families_;
    DynamicLevelTuner defaultTuner_;
};

}  // namespace kinloom
