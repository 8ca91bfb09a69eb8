#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "level/build/LevelData.h"
#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

class FamilyConnector;
class FamilyTree;
class Level;
class LevelRelations;
class Person;
class PersonLinker;
class PersonSlot;
class Sublevel;
class TaggedPortraitRepo;

// What a build gave: the level, or why there is none. A refused record builds nothing.
struct LevelBuildResult {
    bool ok = false;
    std::string error;
    // The validation's findings, one sentence each.
    std::vector<std::string> problems;
    engine::Ref<Level> level;
    explicit operator bool() const { return ok; }
};

// Turns a level record into a playable level object: sublevels with their clue markup, one family connector
// per family, a card and a slot per person, the trays, the parsed clues, the laid-out tree with its lines,
// portraits, person metadata and clue translation ids. A record is validated first: a text that does not
// parse or a level that cannot be built is a reported failure that leaves nothing behind.
class LevelBuilder : public engine::Component {
public:
    enum class PersonType { Parent = 0, Child = 1 };

    // The single builder of the scene (null when there is none).
    static LevelBuilder* Instance();

    // From a record made by the generator: portraits drawn by occupation; no person metadata, but the clues'
    // translation ids. The record's sublevels are kept as pretty JSON (PrintGeneratedJson).
    LevelBuildResult BuildLevel(const LevelData& record);
    // From a level text: person metadata and clue translations are applied.
    LevelBuildResult BuildLevel(std::string_view jsonText);
    // Builds a level text read before by LevelData::FromJson, as BuildLevel(text) builds that text. A caller
    // that keeps the record may keep its checked relations in `checked`: empty, the record is validated and
    // `checked` is given its relations once it passes; set, they are used and the record is not checked again.
    LevelBuildResult BuildLevelFromText(const LevelData& record, std::shared_ptr<const LevelRelations>* checked = nullptr);
    // From a level text, this once from `levelTemplate` (a story or challenge level); the builder's own
    // template stays for the builds after.
    LevelBuildResult BuildLevelFrom(std::string_view jsonText, engine::Prefab levelTemplate);
    // From the builder's own text.
    LevelBuildResult GenerateFamily() { return BuildLevel(std::string_view{jsonString}); }
    void PrintGeneratedJson() const;
    const std::string& GeneratedJsonString() const;

    // The level of the last build that succeeded, while it lives.
    engine::Ref<Level> GetLevel() const;
    engine::Ref<engine::SceneObject> GetGeneratedLevel() const { return _levelObject; }
    FamilyTree* Tree() const { return _tree.get(); }
    // The tree's layout nodes of the last build, or null.
    FamilyTreeLayout* Layout() const;
    const std::vector<engine::Ref<FamilyConnector>>& FamilyConnectors() const { return _familyConnectors; }
    // Space removal on one family of the last build.
    void DEBUG7();

    std::string jsonString;
    std::string _levelDificulty = "Easy";
    std::string _levelIndex = "01";
    engine::Prefab _levelTemplate;
    engine::Prefab _personTemplate;
    engine::Prefab _slotTemplate;
    engine::Prefab _sublevelTemplate;
    engine::Prefab _connectorTemplate;
    float _parent2ParentDistance = 2.3f;
    float _parent2ChildDistance = 3.0f;
    float child2ChildDistancesDebug = 3.6f;
    float _lineThickness = 0.075f;
    float _childLineHeight = 1.0f;
    float familyLineOffset = 0.5f;
    float person2personDistances = 2.3f;
    bool removeUselessSpaceInLines = false;
    std::string debugId = "1";
    // Null: the shipped catalogue.
    std::shared_ptr<const TaggedPortraitRepo> taggedPortraitRepo;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Built {
        engine::Ref<Person> person;
        engine::Ref<PersonSlot> slot;
    };
    // The build's own templates where none is set.
    void UseDefaultTemplates();
    LevelBuildResult Build(const LevelData& record, bool fromText, std::shared_ptr<const LevelRelations>* checked = nullptr);
    LevelBuildResult Refuse(std::string error, std::vector<std::string> problems = {});
    Sublevel* CreateSublevel(Level& level, const SublevelData& data);
    void CreateFamilyConnector(const std::string& familyId, Sublevel& sublevel);
    void AddPerson(Level& level, const std::string& id, PersonType type);
    void ApplyOccupationPortraits(const LevelData& record);
    void ApplyPersonMetadata(Level& level, const LevelData& record);
    void ApplyClueTranslations(Level& level, const LevelData& record);
    void EnableNamedPersons(const LevelRelations& relations, const std::vector<engine::Ref<Sublevel>>& stages);
    TreeLayoutSettings LayoutSettings() const;
    const TaggedPortraitRepo& Portraits();

    engine::Ref<engine::SceneObject> _levelObject;
    // Written from the kept sublevels when first asked for: a build from a record makes no text.
    mutable std::string _generatedJsonString;
    mutable std::optional<LevelData> _generatedSublevels;
    std::vector<engine::Ref<FamilyConnector>> _familyConnectors;
    std::vector<engine::Ref<Sublevel>> _sublevels;
    std::unordered_map<std::string, Built> _built;
    std::shared_ptr<FamilyTree> _tree;
};

}  // namespace kinloom
