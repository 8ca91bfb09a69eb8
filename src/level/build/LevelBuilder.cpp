/*
 * Builds a level object from a record in a fixed order: check the record, replace the old level,
 * make sublevels, connectors, cards and slots, fill trays and clues, lay out the family tree, then
 * add portraits, names and the drop rule. The build steps share _familyConnectors, _sublevels and
 * _built, which are emptied at the start of each build and grow as the record is walked. AddPerson
 * works on the newest connector and sublevel, so the walk must make those before the persons in
 * them. A step that cannot go on ends in Refuse, which logs the reason and returns a result
 * without a level.
 */
#include "level/build/LevelBuilder.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/BuildTemplates.h"
#include "level/build/FamilyConnector.h"
#include "level/build/FamilyLine.h"
#include "level/build/FamilyTree.h"
#include "level/build/GenerativeObjectLinker.h"
#include "level/build/LevelValidator.h"
#include "level/model/Level.h"
#include "level/model/StageDropRule.h"
#include "level/model/Sublevel.h"
#include "level/model/SublevelHintInputter.h"
#include "level/person/PersonCatalogues.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "level/person/TaggedPortraitRepo.h"
#include "level/relations/LevelRelations.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "LevelBuild";

// Held as a module of the engine rather than in a static variable, so the reference belongs to the
// engine the builder runs in.
struct InstanceSlot {
    engine::Ref<LevelBuilder> instance{};
};

template <class T>
std::vector<engine::Ref<T>> RefsOf(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

// Null both when the engine holds no slot yet and when the slot's reference no longer leads to a
// builder.
LevelBuilder* LevelBuilder::Instance() {
    auto* slot = engine::Engine::CurrentModule<InstanceSlot>();
    return slot ? slot->instance.Get() : nullptr;
}

// The first builder to wake claims the slot. A later one destroys its whole scene object and
// returns before it touches the slot or its own templates.
void LevelBuilder::Awake() {
    auto& instance = GetEngine().Module<InstanceSlot>().instance;
    if (instance && instance != this) {
        engine::Log::Warning(kTag, "A second level builder is removed; the scene keeps the first");
        engine::Destroy(GetSceneObject());
        return;
    }
    instance = this;
    UseDefaultTemplates();
}

// Only invalid templates are filled, so a template set from outside stays and calling this again
// changes nothing. Both Awake and Build rely on that.
void LevelBuilder::UseDefaultTemplates() {
    auto fill = [](engine::Prefab& prefab, engine::Prefab fallback) {
        if (!prefab.IsValid()) prefab = std::move(fallback);
    };
    fill(_levelTemplate, {BuildTemplates::kLevelKey, BuildTemplates::BuildLevel});
    fill(_personTemplate, {BuildTemplates::kPersonKey, BuildTemplates::BuildPerson});
    fill(_slotTemplate, {BoardTemplates::kPersonSlotKey, BoardTemplates::BuildPersonSlot});
    fill(_sublevelTemplate, {BuildTemplates::kSublevelKey, BuildTemplates::BuildSublevel});
    fill(_connectorTemplate, {BuildTemplates::kFamilyConnectorKey, BuildTemplates::BuildFamilyConnector});
}

void LevelBuilder::OnDestroy() {
    // A second builder removed by Awake also comes through here; comparing with this keeps it from
    // clearing the first builder's entry.
    if (auto* slot = GetEngine().FindModule<InstanceSlot>(); slot && slot->instance == this) slot->instance.Reset();
}

// Looks the component up again through the level object on each call, so the result is empty once
// that object is gone.
engine::Ref<Level> LevelBuilder::GetLevel() const {
    engine::SceneObject* object = _levelObject.Get();
    return object ? engine::Ref<Level>(object->GetComponent<Level>()) : engine::Ref<Level>{};
}

FamilyTreeLayout* LevelBuilder::Layout() const { return _tree ? _tree->Layout() : nullptr; }

// The first call after a build from a record writes the text and frees the kept sublevels; later
// calls return the stored text. Only sublevels were kept, so personData is written as an empty
// array. Building from a text does not touch the stored value, and the returned reference shows
// new content after the next conversion.
const std::string& LevelBuilder::GeneratedJsonString() const {
    if (_generatedSublevels) {
        _generatedJsonString = _generatedSublevels->ToJson(true);
        _generatedSublevels.reset();
    }
    return _generatedJsonString;
}

void LevelBuilder::PrintGeneratedJson() const { engine::Log::Info(kTag, GeneratedJsonString()); }

// Read anew for each build, so a distance changed on the builder takes effect with the next build
// and leaves the current tree as it is.
TreeLayoutSettings LevelBuilder::LayoutSettings() const {
    TreeLayoutSettings s;
    s.parent2ParentDistance = _parent2ParentDistance;
    s.parent2ChildDistance = _parent2ChildDistance;
    s.lineThickness = _lineThickness;
    s.childLineHeight = _childLineHeight;
    s.familyLineOffset = familyLineOffset;
    s.child2ChildDistance = child2ChildDistancesDebug;
    s.person2personDistance = person2personDistances;
    s.removeUselessSpaceInLines = removeUselessSpaceInLines;
    return s;
}

// The catalogue is fetched once and then kept in the public field, so a repo set there beforehand
// wins. With no catalogue at all an empty repo stands in, and callers need no null test.
const TaggedPortraitRepo& LevelBuilder::Portraits() {
    if (!taggedPortraitRepo) taggedPortraitRepo = PersonCatalogues::Current().TaggedPortraits();
    static const TaggedPortraitRepo empty;
    return taggedPortraitRepo ? *taggedPortraitRepo : empty;
}

// Logs before the strings are moved into the result. The result keeps its default ok = false and
// an empty level, so callers can return it as it is.
LevelBuildResult LevelBuilder::Refuse(std::string error, std::vector<std::string> problems) {
    engine::Log::Error(kTag, error);
    for (const auto& p : problems) engine::Log::Error(kTag, "  " + p);
    LevelBuildResult result;
    result.error = std::move(error);
    result.problems = std::move(problems);
    return result;
}

// The sublevels are copied before the build runs, so the generated JSON can be read even when the
// build is refused. A copy still waiting from an earlier record is replaced.
LevelBuildResult LevelBuilder::BuildLevel(const LevelData& record) {
    engine::Log::Info(kTag, "Data loaded from parameter");
    _generatedSublevels.emplace();
    _generatedSublevels->sublevels = record.sublevels;
    return Build(record, false);
}

// After the first swap the parameter holds the builder's own template, and the second swap puts it
// back whether the build succeeded or was refused. If the given template is invalid, Build fills
// in the default for this run only, since the second swap takes it out again.
LevelBuildResult LevelBuilder::BuildLevelFrom(std::string_view jsonText, engine::Prefab levelTemplate) {
    std::swap(_levelTemplate, levelTemplate);
    LevelBuildResult result = BuildLevel(jsonText);
    std::swap(_levelTemplate, levelTemplate);
    return result;
}

// Empty text and unreadable text are refused here, before Build runs, so the level of the build
// before stays in place.
LevelBuildResult LevelBuilder::BuildLevel(std::string_view jsonText) {
    if (jsonText.empty()) return Refuse("The level text is empty; nothing is built");
    std::string error;
    std::optional<LevelData> record = LevelData::FromJson(jsonText, &error);
    if (!record) return Refuse("The level text cannot be read (" + error + "); nothing is built");
    return BuildLevelFromText(*record);
}

LevelBuildResult LevelBuilder::BuildLevelFromText(const LevelData& record, std::shared_ptr<const LevelRelations>* checked) {
    engine::Log::Info(kTag, "Data loaded from JSON");
    return Build(record, true, checked);
}

LevelBuildResult LevelBuilder::Build(const LevelData& record, bool fromText, std::shared_ptr<const LevelRelations>* checked) {
    // A build may come before Awake, from the builder of the scene that holds it.
    UseDefaultTemplates();
    // These describe one build only and are dropped before validation. A record that validation
    // refuses therefore leaves them empty, while _levelObject still holds the previous level.
    _familyConnectors.clear();
    _sublevels.clear();
    _built.clear();
    _tree.reset();
    // Relations never change once read, so a record checked before shares them.
    std::shared_ptr<const LevelRelations> relations = checked ? *checked : nullptr;
    if (!relations) {
        if (auto problems = LevelValidator::Validate(record, &relations); !problems.empty()) {
            // The count first: the argument that moves the problems away may be evaluated before it.
            const size_t count = problems.size();
            return Refuse(fmt::format("The level cannot be built ({} problems); nothing is built", count), std::move(problems));
        }
        // Handed out only after validation passed, so a caller that passes the same pointer again
        // skips the check for a record known to be buildable.
        if (checked) *checked = relations;
    }

    // Awake and OnEnable of everything made wait until the level stands: run per object they would walk the
    // whole level each time.
    engine::BuildHold hold;

    // The level replaced by the build before this one is freed now, so that builds without frames between
    // them hold at most two levels; the level it called from has long returned.
    GetEngine().GetWorld().ReclaimDestroyed();
    // One level at a time: the previous one goes at once, so nothing can find two.
    if (engine::SceneObject* previous = _levelObject.Get()) engine::DestroyImmediate(*previous);
    _levelObject.Reset();
    // The object is named from difficulty and index, with the defaults "Easy" + "01" = "Easy01".
    engine::SceneObject* object = engine::Instantiate(_levelTemplate, static_cast<engine::SceneObject*>(nullptr),
                                                      _levelDificulty + _levelIndex);
    Level* level = object ? object->GetComponent<Level>() : nullptr;
    // The previous level is already gone here. The object made from the unsuitable template is
    // destroyed too, so GetLevel gives an empty reference after this refusal.
    if (!level) {
        if (object) engine::DestroyImmediate(*object);
        return Refuse("The level template has no level; nothing is built");
    }
    _levelObject = object;

    // One entry per sublevel of the record, null where none could be made. The relations number
    // stages by the record, so EnableNamedPersons needs the positions to match; _sublevels has no
    // such gaps and must not be used for that.
    std::vector<engine::Ref<Sublevel>> stages;
    for (const auto& data : record.sublevels) {
        Sublevel* sublevel = CreateSublevel(*level, data);
        stages.emplace_back(sublevel);
        if (!sublevel) continue;
        for (const auto& family : data.families) {
            // The connector comes first because AddPerson attaches each slot to the newest one.
            CreateFamilyConnector(family.id, *sublevel);
            for (const auto& id : family.parents) AddPerson(*level, id, PersonType::Parent);
            for (const auto& id : family.children) AddPerson(*level, id, PersonType::Child);
        }
    }

    // Trays are filled once all cards exist, so each is arranged a single time with its full set.
    for (const auto& ref : _sublevels) {
        Sublevel* sublevel = ref.Get();
        auto* linker = sublevel ? sublevel->GetSceneObject().GetComponent<GenerativeObjectLinker>() : nullptr;
        PersonDrawer* drawer = sublevel ? sublevel->GetPersonDrawer().Get() : nullptr;
        if (!linker || !drawer || !linker->personDrawerContent) continue;
        drawer->AddPersons(RefsOf(linker->personDrawerContent->GetComponentsInChildren<Person>(true)));
        drawer->ArangePersons();
    }
    // The readers got their raw text in CreateSublevel. The hints must be set before
    // ApplyClueTranslations, which searches them by text.
    for (const auto& ref : _sublevels)
        if (auto* reader = ref ? ref->GetSceneObject().GetComponent<SublevelHintInputter>() : nullptr) reader->SetHints();
    if (!_sublevels.empty()) level->SetActiveSublevel(_sublevels.front());

    level->SetRandom(GetEngine().GetRandom());
    level->PopulateReferences();
    level->RandomizePortraits();
    for (const auto& ref : _sublevels)
        if (ref) ref->AssignSublevelFields();
    // Runs after RandomizePortraits so that the portrait chosen by occupation is the one that
    // stays. Levels from a text get theirs from ApplyPersonMetadata instead.
    if (!fromText) ApplyOccupationPortraits(record);

    // Made as a shared pointer because FamilyTree derives from enable_shared_from_this.
    _tree = std::make_shared<FamilyTree>();
    TreeLayoutResult layout = _tree->LayOut(_familyConnectors, LayoutSettings(), GetEngine().GetRandom());
    // The level is complete except for its tree at this point, so it is destroyed at once and both
    // references to it and the tree are cleared.
    if (!layout.ok) {
        engine::DestroyImmediate(*object);
        _levelObject.Reset();
        _tree.reset();
        return Refuse("The family tree cannot be laid out: " + layout.error + "; nothing is built");
    }

    // Collected only now, because the layout draws the lines below the connectors.
    std::vector<engine::Ref<FamilyLine>> lines;
    for (const auto& connector : _familyConnectors)
        if (connector)
            for (FamilyLine* line : connector->GetSceneObject().GetComponentsInChildren<FamilyLine>(true)) lines.emplace_back(line);
    level->SetFamilyLines(std::move(lines));

    if (fromText) ApplyPersonMetadata(*level, record);
    // Generated levels too: their clues carry their templates' keys, so they show in the player's language.
    ApplyClueTranslations(*level, record);
    EnableNamedPersons(*relations, stages);
    // Both lists are indexed by the relations' person number: entry i belongs to IdOf(i). A person
    // without a card or slot gets a null entry instead of being skipped, which would shift
    // everyone after it.
    std::vector<engine::Ref<PersonSlot>> slots;
    std::vector<engine::Ref<Person>> cards;
    for (int i = 0; i < relations->PersonCount(); ++i) {
        auto it = _built.find(relations->IdOf(i));
        slots.push_back(it == _built.end() ? nullptr : it->second.slot);
        cards.push_back(it == _built.end() ? nullptr : it->second.person);
    }
    // The last use of relations, which is moved away here. A caller's checked pointer is a
    // separate share and keeps its value.
    level->SetDropRule(std::make_shared<StageDropRule>(std::move(relations), std::move(slots), std::move(cards)));
    LevelBuildResult result;
    result.ok = true;
    result.level = level;
    return result;
}

// On failure nothing is added to either list, and the caller skips the families of this sublevel.
// On success the sublevel goes into the builder's list and the level's own.
Sublevel* LevelBuilder::CreateSublevel(Level& level, const SublevelData& data) {
    engine::SceneObject* object = engine::Instantiate(_sublevelTemplate, &level.GetSceneObject(), data.id);
    Sublevel* sublevel = object ? object->GetComponent<Sublevel>() : nullptr;
    if (!sublevel) {
        engine::Log::Error(kTag, fmt::format("The sublevel template made no sublevel for '{}'", data.id));
        return nullptr;
    }
    _sublevels.emplace_back(sublevel);
    level._sublevels.emplace_back(sublevel);
    if (auto* reader = object->GetComponent<SublevelHintInputter>()) reader->SetRawText(data.RawClueMarkup());
    // Each tray waits a row higher than the one before it until the arranger docks it.
    if (auto* linker = object->GetComponent<GenerativeObjectLinker>(); linker && linker->personDrawer) {
        // The new sublevel is already counted, so the first tray is raised by 4 units, the second
        // by 8, the third by 12.
        engine::Transform& tray = linker->personDrawer->GetTransform();
        engine::Vec3 at = tray.GetPosition();
        tray.SetPosition({at.x, at.y + 4.0f * static_cast<float>(_sublevels.size()), at.z});
    }
    return sublevel;
}

void LevelBuilder::CreateFamilyConnector(const std::string& familyId, Sublevel& sublevel) {
    auto* linker = sublevel.GetSceneObject().GetComponent<GenerativeObjectLinker>();
    // Without a linker or a tools holder the connector goes directly under the sublevel's object.
    engine::SceneObject* holder = linker && linker->sublevelTools ? linker->sublevelTools.Get() : &sublevel.GetSceneObject();
    engine::SceneObject* object = engine::Instantiate(_connectorTemplate, holder, familyId);
    FamilyConnector* connector = object ? object->GetComponent<FamilyConnector>() : nullptr;
    if (!connector) {
        engine::Log::Error(kTag, fmt::format("The connector template made no connector for '{}'", familyId));
        return;
    }
    connector->SetFamilyElementDistances(_parent2ParentDistance, _parent2ChildDistance, _lineThickness, _childLineHeight);
    connector->sublevel = &sublevel;
    connector->familyId = familyId;
    _familyConnectors.emplace_back(connector);
}

// Makes one card and one slot per person id, however many families name it. Someone who is a child
// in one family and a parent in a later one is built at the first mention; the second call finds
// the entry in _built and only attaches the same slot to the newer family. The card and slot stay
// in the sublevel of the first mention.
void LevelBuilder::AddPerson(Level& level, const std::string& id, PersonType type) {
    FamilyConnector* family = _familyConnectors.empty() ? nullptr : _familyConnectors.back().Get();
    auto attach = [&](PersonSlot& slot) {
        if (!family) return;
        if (type == PersonType::Child)
            family->SetChild(slot);
        else
            family->SetParent(slot);
    };
    // A child's card is never given an older face than its parents'.
    auto markChild = [&](Person* person) {
        if (type != PersonType::Child || !family || !person) return;
        if (PersonFactoryOrder* order = person->FactoryOrder().Get()) order->SetHasParents(true);
    };
    if (auto it = _built.find(id); it != _built.end()) {
        // The earlier mention may have been as a parent, so the child mark is set here as well.
        markChild(it->second.person.Get());
        if (PersonSlot* slot = it->second.slot.Get()) attach(*slot);
        return;
    }
    Sublevel* sublevel = _sublevels.empty() ? nullptr : _sublevels.back().Get();
    auto* linker = sublevel ? sublevel->GetSceneObject().GetComponent<GenerativeObjectLinker>() : nullptr;
    if (!linker) return;
    engine::SceneObject* cardObject = engine::Instantiate(_personTemplate, linker->personDrawerContent.Get(), "Person-" + id);
    Person* person = cardObject ? cardObject->GetComponent<Person>() : nullptr;
    if (!person) {
        engine::Log::Error(kTag, fmt::format("The person template made no card for '{}'", id));
        return;
    }
    person->SetID(id);
    person->SetName(id);
    // Uses the order the template's card brings along, or attaches a new one.
    PersonFactoryOrder& order = person->FactoryOrder() ? *person->FactoryOrder() : PersonFactoryOrder::Attach(*person);
    order.SetPresetName(IsMalePersonId(id) ? PersonFactory::kMalePreset : PersonFactory::kFemalePreset);
    markChild(person);
    level._persons.emplace_back(person);

    engine::SceneObject* slotObject = engine::Instantiate(_slotTemplate, linker->sublevelSlots.Get(), "PersonSlot" + id);
    PersonSlot* slot = slotObject ? slotObject->GetComponent<PersonSlot>() : nullptr;
    // Stored even when the slot is null, so that a later family naming this id does not make a
    // second card.
    _built[id] = {person, slot};
    if (!slot) {
        engine::Log::Error(kTag, fmt::format("The slot template made no slot for '{}'", id));
        return;
    }
    // The layout knows a slot by the id of its first accepted person, so this must be done before
    // the tree is laid out.
    slot->AddPossiblePerson(*person);
    slot->SetSublevels(sublevel);
    level._personSlots.emplace_back(slot);
    attach(*slot);
}

// Draws by gender and occupation first. If the sprite text names no occupation, or the draw gives
// nothing usable, it draws by gender alone; if that gives nothing either, the card keeps the
// portrait it has.
void LevelBuilder::ApplyOccupationPortraits(const LevelData& record) {
    const TaggedPortraitRepo& repo = Portraits();
    for (const auto& data : record.personData) {
        auto it = _built.find(data.id);
        Person* person = it == _built.end() ? nullptr : it->second.person.Get();
        if (!person) continue;
        const Gender gender = IsMalePersonId(data.id) ? Gender::Male : Gender::Female;
        std::optional<TaggedPortrait> portrait;
        if (auto occupation = ParseOccupation(data.sprite)) portrait = repo.GetRandomTaggedPortrait(GetEngine().GetRandom(), gender, *occupation);
        if (!portrait || portrait->Sprite().Empty()) portrait = repo.GetRandomTaggedPortrait(GetEngine().GetRandom(), gender);
        if (portrait) person->SetPortraitSprite(portrait->Sprite());
    }
}

// Goes by the level's persons, so data for an id without a card is ignored. Empty sprite or name
// fields leave the card's own values, and both need a factory order; the sublevel list does not.
void LevelBuilder::ApplyPersonMetadata(Level& level, const LevelData& record) {
    const TaggedPortraitRepo& repo = Portraits();
    for (const auto& ref : level.Persons()) {
        Person* person = ref.Get();
        const PersonData* data = person ? record.FindPerson(person->ID()) : nullptr;
        if (!data) continue;
        PersonFactoryOrder* order = person->FactoryOrder().Get();
        if (!data->sprite.empty() && order) {
            if (auto portrait = repo.GetTaggedPortrait(data->sprite); portrait && !portrait->Sprite().Empty())
                order->SetCustomSprite(portrait->Sprite());
            order->ExecuteCustomData();
        }
        if (!data->name.empty() && order) {
            order->SetCustomName(data->name);
            order->ExecuteCustomData();
        }
        // The names are compared with scene object names, which CreateSublevel sets to the
        // sublevel ids. A name without a match adds nothing.
        for (const auto& name : data->activeEnabledSublevels)
            for (const auto& sublevel : level.Sublevels())
                if (sublevel && sublevel->GetSceneObject().GetName() == name) {
                    // The list is copied, extended and set back, so sublevels enabled before are
                    // kept.
                    auto enabled = person->ActiveEnabledSublevels();
                    enabled.push_back(sublevel);
                    person->SetActiveEnabledSublevel(std::move(enabled));
                }
    }
}

// Clues and hints are paired by exact text, across all sublevels of the level. Two hints with the
// same text both get the id, and if two clues share a text but carry different ids, the later one
// stays.
void LevelBuilder::ApplyClueTranslations(Level& level, const LevelData& record) {
    for (const auto& data : record.sublevels)
        for (const auto& clue : data.clues) {
            if (clue.translationId.empty()) continue;
            for (const auto& sublevel : level.Sublevels())
                if (sublevel)
                    for (const auto& hint : sublevel->Hints())
                        if (hint && hint->Text() == clue.clue) hint->SetL10NId(clue.translationId);
        }
}

// A clue's persons must be readable: an earlier person a stage's clue names shows its name in that stage.
void LevelBuilder::EnableNamedPersons(const LevelRelations& relations, const std::vector<engine::Ref<Sublevel>>& stages) {
    // Stops at the shorter of the two counts, so that a stage number is valid in both.
    for (int stage = 0; stage < relations.StageCount() && stage < static_cast<int>(stages.size()); ++stage) {
        if (!stages[stage]) continue;
        for (int p : relations.EarlierPersonsNamed(stage)) {
            auto it = _built.find(relations.IdOf(p));
            Person* person = it == _built.end() ? nullptr : it->second.person.Get();
            // Starts from the person's current list and stores the result, so a person named in
            // several stages carries the outcome of each into the next.
            if (person) person->SetActiveEnabledSublevel(stages[stage]->GetActiveEnabledSublevel(person->ActiveEnabledSublevels()));
        }
    }
}

// Changes the layout's values directly, so the scene shows nothing of it until ApplyAll copies the
// drawing again. A family found here means the tree exists, since Layout gives null without one.
void LevelBuilder::DEBUG7() {
    FamilyTreeLayout* layout = Layout();
    const FamilyLinker* family = layout ? layout->GetFamilyLinkerById(debugId) : nullptr;
    if (!family) {
        engine::Log::Warning(kTag, fmt::format("No family '{}' in the last build", debugId));
        return;
    }
    layout->RemoveUselessSpaceInTreeLines(*family);
    _tree->ApplyAll();
}

}  // namespace kinloom
