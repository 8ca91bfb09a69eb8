/*
 * Builds a level as a web of persons, families and sublevels, then turns it into plain level data.
 * GenerateData first creates the families, tying each one after the first to an existing person
 * where a valid one is found, then derives connections, occupations, clues and debug records in
 * that order. The prototype owns all persons, families and sublevels, which point at each other
 * with bare pointers until Reset. The helpers that draw use _random, which is set only while
 * GenerateData runs; GetLevelData is for afterwards.
 */
#include "level/generator/LevelPrototype.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/cluelib/ClueManager.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/relations/ConnectionManager.h"
#include "level/relations/Validity.h"

namespace kinloom {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

const DynamicLevelTuner& LevelPrototype::Tuner() const {
    // The default tuning serves until GenerateData has stored a generator. GetClueManager has no
    // such fallback and needs the generator set.
    return _dynamicLevelGenerator ? _dynamicLevelGenerator->tuner : defaultTuner_;
}

const ClueManager& LevelPrototype::GetClueManager() const { return _dynamicLevelGenerator->GetClueManager(); }

PersonPrototype* LevelPrototype::NewPerson() {
    // Held by unique_ptr, so the pointer given out stays valid when the vector grows. NewFamily
    // and NewSublevel rely on the same.
    persons_.push_back(std::make_unique<PersonPrototype>(this));
    return persons_.back().get();
}

FamilyPrototype* LevelPrototype::NewFamily(std::string id) {
    families_.push_back(std::make_unique<FamilyPrototype>(std::move(id)));
    return families_.back().get();
}

SublevelPrototype* LevelPrototype::NewSublevel() {
    _subLevelPrototypes.push_back(
        std::make_unique<SublevelPrototype>("subLevel_" + std::to_string(_subLevelPrototypes.size())));
    return _subLevelPrototypes.back().get();
}

void LevelPrototype::Reset() {
    _maleCount = 0;
    _femaleCount = 0;
    _levelData = LevelData{};
    // Sublevels and the lists of bare pointers are emptied first, the owners persons_ and
    // families_ last.
    _subLevelPrototypes.clear();
    _generatedFamilies.clear();
    newExecutionOrder.clear();
    sublevelLinkers.clear();
    persons_.clear();
    families_.clear();
}

void LevelPrototype::GenerateData(DynamicLevelGenerator& dynamicLevelGenerator, engine::Random& random) {
    Reset();
    _dynamicLevelGenerator = &dynamicLevelGenerator;
    _random = &random;
    // The caller's generator is lent for this call only, however it ends.
    struct Unlend {
        // A reference to the member, so the destructor clears _random itself and not a copy.
        engine::Random*& lent;
        ~Unlend() { lent = nullptr; }
    } unlend{_random};
    const DynamicLevelTuner& tuner = Tuner();

    int familyCounter = 1;
    for (int i = 0; i < tuner.sublevelCount; ++i) {
        SublevelPrototype& sublevel = *NewSublevel();
        int made = 0;
        // The bound is drawn anew before each family. With 1 to 3 families and draws of 3, 2, 2
        // the loop makes two: 0 < 3, 1 < 2, then 2 < 2 ends it. The count can't pass the maximum.
        while (made < tuner.GetRandomFamilyCount(random)) {
            ManageFamilyGeneration(familyCounter + made, sublevel);
            ++made;
        }
        ConnectionManager::SetFamilyHalfGradeConnections(sublevel);
        // Family numbers run on through the level: after family_1 and family_2 in the first
        // sublevel, the second starts with family_3.
        familyCounter += made;
    }

    // A second pass, begun once every sublevel stands, because linking a later sublevel still
    // changes the family pointers of persons in an earlier one.
    for (auto& sublevel : _subLevelPrototypes) {
        for (FamilyPrototype* family : sublevel->families) ConnectionManager::SetFamilyScopeConnections(*family, *sublevel);
        ConnectionManager::SetFamilySecondGradeConnections(*sublevel);
        ConnectionManager::SetPersonInLaw(*sublevel);
        ConnectionManager::SetHowManyChildren(*sublevel);
    }

    _personDataPrototypes.clear();
    for (auto& sublevel : _subLevelPrototypes)
        for (FamilyPrototype* family : sublevel->families)
            for (PersonPrototype* person : family->GetFamilyMembers()) {
                person->SetProfession(random);
                // Persons without an occupation get no entry, so personData is not a list of
                // everyone in the level.
                if (person->profession != Occupation::None)
                    _personDataPrototypes.push_back({person, ToString(person->profession)});
            }

    const ClueManager& clues = GetClueManager();
    for (auto& sublevel : _subLevelPrototypes) {
        // Works on sublevel->connections first; each connection the list then holds becomes one
        // clue.
        clues.ManageConnectionsForClues(*sublevel, random);
        for (const ConnectionPrototype& chosen : sublevel->connections)
            sublevel->clues.push_back(clues.GetClueAndCompleateFromConnectionObject(chosen, random));
    }

    for (auto& sublevel : _subLevelPrototypes) {
        DebugSublevel record{sublevel->id, {}};
        for (FamilyPrototype* family : sublevel->families)
            for (PersonPrototype* person : family->GetFamilyMembers()) {
                DubugPerson inspected{person->id, {}, sublevel->id};
                if (person->HasConnectionsInSublevel(sublevel.get()))
                    for (const ConnectionPrototype& c : person->GetConnectionsToSublevel(sublevel.get()))
                        inspected.connections.push_back(c.ClueComposition());
                dynamicLevelGenerator.GeneratedPersons.push_back(std::move(inspected));
                record.persons.push_back(person->id);
            }
        dynamicLevelGenerator.GeneratedSublevels.push_back(std::move(record));
    }
}

void LevelPrototype::ManageFamilyGeneration(int familyId, SublevelPrototype& sublevel) {
    // The first family of the level has nobody to link to.
    if (_subLevelPrototypes.size() == 1 && sublevel.families.empty()) {
        RecordFamily(GenerateFamily(familyId), sublevel);
        return;
    }
    const bool sameSublevel = !sublevel.families.empty();
    // The current sublevel is already at the back of the list, so size() - 2 is the one before it.
    // It exists, because a lone sublevel without families has returned above.
    const SublevelPrototype& source = sameSublevel ? sublevel : *_subLevelPrototypes[_subLevelPrototypes.size() - 2];
    const LinkerObject linker = GetLinkingPerson(source.families);
    FamilyPrototype* family = GenerateFamily(familyId);
    ManageConnection(linker, *family);
    // Recorded last, so the family was no candidate when its own linking person was chosen.
    RecordFamily(family, sublevel);
    // Only links between two sublevels are noted, not those within one.
    if (!sameSublevel && linker.person) OnNewSublevelAddLinker(&sublevel, linker.person);
}

FamilyPrototype* LevelPrototype::GenerateFamily(int familyId) {
    const DynamicLevelTuner& tuner = Tuner();
    FamilyPrototype* family = NewFamily("family_" + std::to_string(familyId));

    PersonPrototype* first = NewPerson();
    first->SetNewRandomPersonId(*_random);
    // _familyA is the family a person is a parent in; _parentFamily, set for children below, is
    // the one they are a child in.
    first->_familyA = family;
    family->_parents.push_back(first);

    PersonPrototype* second = NewPerson();
    if (tuner.SameSexMarigeAllowed(*_random)) second->SetNewPersonAsSameGender(first->id);
    else second->SetNewPersonAsOpositeGender(first->id);
    second->_familyA = family;
    family->_parents.push_back(second);

    // As with the family count, the bound is drawn again on every turn; a first draw of 0 gives a
    // family without children.
    for (int i = 0; i < tuner.GetRandomChildrenCount(*_random); ++i) {
        PersonPrototype* child = NewPerson();
        child->SetNewRandomPersonId(*_random);
        child->_parentFamily = family;
        // Families are generated only for the newest sublevel, so the back of the list is the
        // right one.
        child->_mySublevel = _subLevelPrototypes.back().get();
        family->_children.push_back(child);
    }
    newExecutionOrder.push_back(family->id);
    return family;
}

LinkerObject LevelPrototype::GetLinkingPerson(const std::vector<FamilyPrototype*>& families) const {
    const DynamicLevelTuner& tuner = Tuner();
    const bool asParent = tuner.LinkingPersonAsParent(*_random);
    const bool toParentSlot = tuner.ConnectingToParentSlot(*_random);

    auto collect = [&](bool parents) {
        std::vector<PersonPrototype*> found;
        for (FamilyPrototype* family : families) {
            Validity validity(family);
            if (!validity.FamilyValid) continue;
            auto side = parents ? validity.GetValidParents() : validity.GetValidChildren();
            found.insert(found.end(), side.begin(), side.end());
        }
        return found;
    };
    std::vector<PersonPrototype*> valid = collect(asParent);
    // When the drawn side has nobody valid, the other side is tried before giving up.
    if (valid.empty()) valid = collect(!asParent);

    LinkerObject linker;
    // Keeps the drawn side, even if the person was found on the other one; ManageConnection goes
    // by this flag.
    linker.isParent = asParent;
    linker.linkingToParent = toParentSlot;
    if (valid.empty()) {
        engine::Log::Error("Generator", std::string("validPersons.Count == 0:") + TrueFalse(asParent) +
                                            " linkingToParent:" + TrueFalse(toParentSlot));
        return linker;
    }
    linker.person = valid[_random->Range(0, static_cast<int>(valid.size()))];
    return linker;
}

void LevelPrototype::ManageConnection(const LinkerObject& linker, FamilyPrototype& newFamily) {
    PersonPrototype* person = linker.person;
    // Without a linking person the family stands alone; the clamped tuning never gets here.
    if (!person) return;
    // The child slot needs all three conditions; every other case takes a parent slot. A parent
    // drawn for a child slot in a childless family therefore becomes a parent there, as there is
    // no child to replace.
    if (linker.isParent && !linker.linkingToParent && !newFamily._children.empty()) {
        PersonPrototype* replaced = newFamily.GetRandomChild(*_random);
        auto& children = newFamily._children;
        // The replaced child came from this very list, so find succeeds and erase gets a valid
        // position. That person stays owned by persons_ but is in no family, so the passes over
        // family members skip them.
        children.erase(std::find(children.begin(), children.end(), replaced));
        children.push_back(person);
        person->_parentFamily = &newFamily;
        return;
    }
    // Not null here: GenerateFamily gives every family two parents.
    PersonPrototype* replaced = newFamily.GetRandomParent(*_random);
    auto& parents = newFamily._parents;
    parents.erase(std::find(parents.begin(), parents.end(), replaced));
    parents.push_back(person);
    // A former child has _familyA free and gets the new family there. Someone who is already a
    // parent keeps _familyA and gets it as _familyB.
    if (!person->_familyA) person->_familyA = &newFamily;
    else person->_familyB = &newFamily;
}

void LevelPrototype::RecordFamily(FamilyPrototype* family, SublevelPrototype& sublevel) {
    sublevel.AddFamily(family);
    _generatedFamilies.push_back(family);
}

void LevelPrototype::OnNewSublevelAddLinker(SublevelPrototype* sublevel, PersonPrototype* person) {
    // One entry per person: someone who links into a further sublevel has it added to the existing
    // entry.
    for (SublevelLinker& linker : sublevelLinkers)
        if (linker.person == person) {
            linker.linkingSublevels.push_back(sublevel);
            return;
        }
    sublevelLinkers.push_back({person, {sublevel}});
}

const LevelData& LevelPrototype::GetLevelData() {
    // Rebuilt from the prototypes at each call. The reference returned is to a member, so the next
    // call or Reset changes what the caller sees.
    _levelData.personData = GetPersonData();
    _levelData.sublevels = GetSubLevelData();
    return _levelData;
}

std::vector<PersonData> LevelPrototype::GetPersonData() const {
    std::vector<PersonData> out;
    for (const PersonDataPrototype& p : _personDataPrototypes) out.push_back(p.GetData());
    return out;
}

std::vector<SublevelData> LevelPrototype::GetSubLevelData() const {
    std::vector<SublevelData> out;
    for (const auto& sublevel : _subLevelPrototypes) out.push_back(sublevel->GetData());
    return out;
}

}  // namespace kinloom
