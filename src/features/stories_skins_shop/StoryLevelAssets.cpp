/*
 * Registers an asset for story levels that a catalogue entry names, and builds the level when the
 * asset's build function runs. AddTo joins the level file with the shipped catalogue by level key
 * and stores a closure that carries copies of both halves to Build. Build lets the level builder
 * make the level from its record, then puts the story's mode, range and rewards on it. For a graph
 * story PlaceGraph then moves the slots and puts labelled lines in place of the family connectors.
 */
#include "features/stories_skins_shop/StoryLevelAssets.h"

#include <map>
#include <utility>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "features/stories_skins_shop/StoryCatalogue.h"
#include "features/stories_skins_shop/StoryPlayLevel.h"
#include "game/GameManagerSettings.h"
#include "game/progress/LevelAsset.h"
#include "level/board/BoardTemplates.h"
#include "level/board/PersonSlot.h"
#include "level/build/BuildTemplates.h"
#include "level/build/FamilyConnector.h"
#include "level/build/GenerativeObjectLinker.h"
#include "level/build/LevelBuilder.h"
#include "level/build/LevelData.h"
#include "level/build/RelationLine.h"
#include "level/model/Sublevel.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "StoryLevel";
constexpr const char* kTemplateKey = "StoryPlayLevel";

// The first stage each person of the record appears in.
std::map<std::string, int> StageOfPersons(const LevelData& record) {
    // Stages are walked in ascending order and emplace leaves an id that is already there alone,
    // so a child of stage 0 who is a parent in stage 2 stays at 0.
    std::map<std::string, int> stage;
    for (size_t s = 0; s < record.sublevels.size(); ++s)
        for (const auto& family : record.sublevels[s].families)
            for (const auto* ids : {&family.parents, &family.children})
                for (const auto& id : *ids) stage.emplace(id, static_cast<int>(s));
    return stage;
}

// Finds a slot by the name of its scene object, so the id "M1" matches "PersonSlotM1"; empty
// references are passed over, and null means that no slot has the name.
PersonSlot* SlotOf(const Level& level, const std::string& id) {
    for (const auto& ref : level.PersonSlots())
        if (PersonSlot* slot = ref.Get(); slot && slot->GetSceneObject().GetName() == "PersonSlot" + id) return slot;
    return nullptr;
}

// Moves the listed slots, hides the family tree's lines and draws the description's labelled lines, each in
// the later stage of its two persons.
void PlaceGraph(StoryPlayLevel& level, LevelBuilder& builder, const engine::Json& description, const LevelData& record) {
    // The slots move before the lines are made, because the left-to-right test below reads their
    // new positions.
    for (const auto& [id, at] : engine::json::GetObject(description, "slots").items()) {
        PersonSlot* slot = SlotOf(level, id);
        // The size is tested before the elements are read; anything but a pair leaves both values
        // empty and ends in the error below.
        auto x = at.is_array() && at.size() == 2 ? engine::json::TryFloat(at[0]) : std::nullopt;
        auto y = at.is_array() && at.size() == 2 ? engine::json::TryFloat(at[1]) : std::nullopt;
        if (!slot || !x || !y) {
            engine::Log::Error(kTag, "The graph slot " + id + " is no slot of the level or has no [x, y]; it stays where the tree put it");
            continue;
        }
        engine::Transform& t = slot->GetSceneObject().GetTransform();
        // Only x and y come from the description; the slot keeps its depth.
        t.SetPosition({*x, *y, t.GetPosition().z});
    }
    // The connectors are switched off, not destroyed, so the builder's references to them stay
    // usable.
    for (const auto& connector : builder.FamilyConnectors())
        if (connector) connector->GetSceneObject().SetActive(false);

    const std::map<std::string, int> stageOf = StageOfPersons(record);
    std::vector<engine::Ref<FamilyLine>> lines;
    for (const engine::Json& j : engine::json::GetArray(description, "lines")) {
        const std::string from = engine::json::GetString(j, "from"), to = engine::json::GetString(j, "to");
        PersonSlot* slot1 = SlotOf(level, from);
        PersonSlot* slot2 = SlotOf(level, to);
        if (!slot1 || !slot2 || slot1 == slot2) {
            engine::Log::Error(kTag, "The relation line " + from + " - " + to + " does not join two slots of the level; it is left out");
            continue;
        }
        // A line needs both its persons on the board: if they first appear in stages 0 and 2, it
        // goes to stage 2. at() throws for an id that is in no family of the record, and the stage
        // serves as an index, so the level's sublevels must stand in the record's order.
        const int stage = std::max(stageOf.at(from), stageOf.at(to));
        Sublevel* sublevel = level.Sublevels()[static_cast<size_t>(stage)].Get();
        auto* linker = sublevel ? sublevel->GetSceneObject().GetComponent<GenerativeObjectLinker>() : nullptr;
        // The line hangs under the tools object of its stage, or under the level itself when the
        // stage has no linker or no such object.
        engine::SceneObject* holder = linker && linker->sublevelTools ? linker->sublevelTools.Get() : &level.GetSceneObject();
        engine::SceneObject* object = engine::Instantiate(engine::Prefab{BoardTemplates::kRelationLineKey, BoardTemplates::BuildRelationLine},
                                                          holder, "RelationLine" + from + "-" + to);
        RelationLine* line = object ? object->GetComponent<RelationLine>() : nullptr;
        if (!line) continue;
        const engine::Json& arrows = engine::json::GetArray(j, "arrows");
        // Without a pair of flags the line has one arrow, at the "to" end; within a pair, a value
        // that is not a boolean falls back to the same default for its own end.
        bool arrow1 = arrows.size() == 2 ? engine::json::TryBool(arrows[0]).value_or(false) : false;
        bool arrow2 = arrows.size() == 2 ? engine::json::TryBool(arrows[1]).value_or(true) : true;
        // The label turns with its line: the line runs left to right so that it reads upright.
        if (slot2->GetTransform().GetPosition().x < slot1->GetTransform().GetPosition().x) {
            // The flags must change places together with the slots. With "from" at x = 5, "to" at
            // x = 2 and the default arrows, slot1 becomes "to" and arrow1 becomes true, so the
            // arrow still points at "to".
            std::swap(slot1, slot2);
            std::swap(arrow1, arrow2);
        }
        line->_isArrow1Enabled = arrow1;
        line->_isArrow2Enabled = arrow2;
        line->_slot1 = slot1;
        line->_slot2 = slot2;
        line->_labelValue = engine::json::GetString(j, "label");
        line->ConnectSlot(*slot1, nullptr, *slot2, nullptr);
        line->SetLabelText(line->_labelValue);
        lines.emplace_back(line);
    }
    for (const auto& sublevel : level.Sublevels())
        if (sublevel) sublevel->AssignSublevelFields();
    // Holds just the relation lines that were made; entries left out above are not in it.
    level.SetFamilyLines(std::move(lines));
}

}  // namespace

// The record is written back to text because both the parser and the builder take it in that form.
std::string StoryLevelAssets::LevelText(const engine::Json& description) {
    return engine::json::Dump(engine::json::GetObject(description, "level"));
}

StoryPlayLevel* StoryLevelAssets::Build(engine::SceneObject& root, const engine::Json& description, const StoryLevel& story) {
    const std::string text = LevelText(description);
    // Parsed here as well as by the builder: a bad record ends the build before anything is added
    // to `root`, and PlaceGraph needs the families to find each person's stage.
    std::optional<LevelData> record = ParseLevelRecord(text, story._levelKey);
    if (!record) return nullptr;
    LevelBuilder* builder = LevelBuilder::Instance();
    // An existing builder is reused; otherwise `root` gets one of its own.
    if (!builder) builder = &root.AddComponent<LevelBuilder>();
    // The template puts a StoryPlayLevel on the level's root, which is what the cast below looks
    // for.
    LevelBuildResult result = builder->BuildLevelFrom(std::string_view{text}, {kTemplateKey, [](engine::SceneObject& r) {
                                                          r.AddComponent<StoryPlayLevel>();
                                                          BuildTemplates::AddPersonFactory(r);
                                                      }});
    auto* level = result ? dynamic_cast<StoryPlayLevel*>(result.level.Get()) : nullptr;
    if (!level) {
        engine::Log::Error(kTag, story._levelKey + " could not be built: " + result.error);
        return nullptr;
    }
    level->_storyMode = story._storyMode;
    level->_graphSlottedPersonRange = story._graphSlottedPersonRange;
    level->SetRewards(story._rewards);
    if (story._storyMode == StoryMode::Graph) PlaceGraph(*level, *builder, description, *record);
    level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
    return level;
}

void StoryLevelAssets::AddTo(engine::Assets& assets) {
    auto text = engine::Resources::LoadText(kLevelsPath);
    std::string error;
    // A file that could not be loaded is not parsed; the log then says "missing" in place of a
    // parse error.
    auto levels = text ? engine::json::Parse(*text, &error) : std::nullopt;
    if (!levels || !levels->is_object()) {
        engine::Log::Error(kTag, std::string(kLevelsPath) + " could not be read: " + (text ? error : "missing"));
        return;
    }
    // Each level takes the mode, range and rewards of the catalogue entry that names it.
    std::map<std::string, StoryLevel> entries;
    // Kept in a local for the whole function, since `stories` may refer into it.
    const engine::Json settings = GameManagerSettings::Shipped();
    const engine::Json& stories = engine::json::GetObject(settings, "stories");
    // Classic goes first and emplace keeps the first entry, so a level key that both lists name
    // takes its classic entry.
    for (auto [list, mode] : {std::pair{"classic", StoryMode::Classic}, std::pair{"graph", StoryMode::Graph}})
        for (const engine::Json& j : engine::json::GetArray(stories, list))
            if (auto entry = StoryCatalogue::EntryFromJson(j, mode)) entries.emplace(entry->_levelKey, std::move(*entry));
    for (const auto& [key, description] : levels->items()) {
        // A key that is already registered keeps its asset, so adding the levels again changes
        // nothing for it.
        if (assets.Contains(key)) continue;
        auto it = entries.find(key);
        if (it == entries.end()) {
            engine::Log::Warning(kTag, "The story level " + key + " belongs to no story; it is not registered");
            continue;
        }
        // The closure owns copies of the entry and the description: `entries` and `levels` end
        // with this function, while the asset can be asked for later.
        assets.Add<LevelAsset>(key, [story = it->second, description = engine::Json(description)] {
            auto asset = std::make_shared<LevelAsset>();
            asset->prefab.key = story._levelKey;
            asset->prefab.build = [story, description](engine::SceneObject& root) { Build(root, description, story); };
            return asset;
        });
    }
}

}  // namespace kinloom
