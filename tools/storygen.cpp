// Writes the stories' levels, resources/Config/story_levels.json: per story a level record made by the level
// generator from the story's tuning and seed, kept only when every right answer of a stage leaves the next
// stages an answer and no stage repeats a sentence, built once and kept as the builder's level text with the
// story's cast as names. A graph story also gets where each slot stands (where the tree put it) and a
// labelled line per couple ("spouse") and per child ("parent", from the family's first parent), which the game draws in place of
// the family lines. Hand edits of a graph's slots and lines are lost when this runs again.
// Usage: storygen [OUT]   (OUT defaults to the shipped resources/Config/story_levels.json)
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/model/Level.h"
#include "level/relations/StageSolver.h"

namespace {

using engine::Json;

struct Story {
    const char* key;
    bool graph;
    int sublevels, maxFamilies, maxChildren;
    uint64_t seed;
    // Graph stories: the fewest cards the pre-placement puts on slots before play (its range's minimum), which
    // the first stage must always allow.
    int minPlaced;
    // Names for the cast, men and women in turn of their ids.
    std::vector<const char*> men, women;
};

const std::vector<Story> kStories = {
    {"story_1", false, 2, 1, 2, 101, 0, {"Arthur", "Hugo", "Leo", "Oscar", "Felix"}, {"Clara", "Ivy", "Nora", "Rose", "Mia"}},
    {"story_2", false, 2, 2, 2, 202, 0, {"Edmund", "Henry", "Richard", "Louis", "Albert"}, {"Eleanor", "Matilda", "Isabel", "Anne", "Victoria"}},
    {"story_3", false, 3, 2, 2, 303, 0, {"Gideon", "Roland", "Percival", "Tristan", "Gareth", "Cedric"}, {"Elaine", "Morgana", "Vivian", "Enid", "Lynette", "Isolde"}},
    {"story_4", false, 3, 2, 3, 404, 0, {"Marco", "Paolo", "Enzo", "Luca", "Dario", "Nico"}, {"Sofia", "Giulia", "Chiara", "Elena", "Lucia", "Marta"}},
    {"story_5", false, 3, 2, 3, 505, 0, {"Silas", "Amos", "Jonah", "Ezra", "Caleb", "Levi", "Abel"}, {"Ada", "Hazel", "Ruth", "Mabel", "Edith", "Pearl", "Ida"}},
    {"story_6", false, 4, 2, 3, 606, 0, {"Wilbur", "Orville", "Jasper", "Milo", "Rufus", "Otto", "Basil", "Hector"}, {"Greta", "Olive", "Flora", "Daisy", "Iris", "Violet", "Wren", "Hilda"}},
    {"story_graph_1", true, 1, 2, 3, 707, 2, {"Tom", "Sam", "Ben", "Max", "Jack", "Dan", "Ned", "Tim"}, {"Amy", "Eva", "Zoe", "Lily", "Kate", "Jane", "Meg", "Ann"}},
    {"story_graph_2", true, 2, 2, 3, 808, 2, {"Omar", "Karim", "Yusuf", "Tariq", "Samir", "Nabil", "Rami", "Hadi", "Ziad", "Adel"}, {"Lina", "Nadia", "Yara", "Salma", "Dina", "Rania", "Leila", "Huda", "Mona", "Rima"}},
    {"story_graph_3", true, 2, 2, 3, 909, 2, {"Ivan", "Pavel", "Oleg", "Boris", "Igor", "Lev", "Yuri", "Anton", "Gleb", "Roman"}, {"Olga", "Vera", "Irina", "Nina", "Sonya", "Tanya", "Lena", "Katya", "Dasha", "Zoya"}},
};

bool EveryAnswerLeadsOn(const kinloom::LevelData& level) {
    const kinloom::LevelRelations relations(level);
    kinloom::StageSolver solver(relations, 20 * kinloom::StageSolver::kDefaultWork);
    return solver.EveryAnswerLeadsOn(relations.RecordPlacement(0));
}

bool FitsTheStory(const kinloom::LevelData& level, const Story& story) {
    const kinloom::LevelRelations relations(level);
    size_t men = 0, women = 0;
    for (int p = 0; p < relations.PersonCount(); ++p) (kinloom::IsMalePersonId(relations.IdOf(p)) ? men : women)++;
    return men <= story.men.size() && women <= story.women.size();
}

bool PlacesUpTo(kinloom::LevelBuilder& builder, const kinloom::LevelData& level, int count) {
    for (uint64_t draw = 0; draw < 5; ++draw) {
        engine::Engine::Current().SeedRandom(draw);
        const kinloom::LevelBuildResult built = builder.BuildLevel(level);
        if (!built || static_cast<int>(built.level->AddPersonToFirstSublevelSlots(count).size()) != count) return false;
    }
    return true;
}

void NameTheCast(kinloom::LevelData& level, const Story& story) {
    const kinloom::LevelRelations relations(level);
    size_t men = 0, women = 0;
    for (int p = 0; p < relations.PersonCount(); ++p) {
        const std::string& id = relations.IdOf(p);
        const bool male = kinloom::IsMalePersonId(id);
        const std::string name = male ? story.men[men++] : story.women[women++];
        auto it = std::find_if(level.personData.begin(), level.personData.end(), [&](const kinloom::PersonData& d) { return d.id == id; });
        if (it == level.personData.end()) it = level.personData.insert(level.personData.end(), {id, "", "", "", {}});
        it->name = name;
    }
}

// Where each slot stands, and a line per couple and per child of each family.
void AddGraph(Json& entry, const kinloom::Level& level, const kinloom::LevelData& record) {
    Json slots = Json::object();
    for (const auto& ref : level.PersonSlots()) {
        const kinloom::PersonSlot* slot = ref.Get();
        if (!slot) continue;
        std::string id = slot->GetSceneObject().GetName().substr(std::string("PersonSlot").size());
        const engine::Vec3 at = slot->GetSceneObject().GetTransform().GetPosition();
        slots[id] = Json::array({std::round(at.x * 100) / 100, std::round(at.y * 100) / 100});
    }
    Json lines = Json::array();
    for (const auto& sublevel : record.sublevels)
        for (const auto& family : sublevel.families) {
            if (family.parents.empty()) continue;
            // Words that hold whichever partner's card stands on which slot: the drop rule lets a couple trade
            // places where the clues cannot tell them apart.
            const std::string& first = family.parents[0];
            if (family.parents.size() == 2)
                lines.push_back({{"from", first}, {"to", family.parents[1]}, {"label", "spouse"}, {"arrows", {false, false}}});
            for (const auto& child : family.children)
                lines.push_back({{"from", first}, {"to", child}, {"label", "parent"}, {"arrows", {false, true}}});
        }
    entry["slots"] = std::move(slots);
    entry["lines"] = std::move(lines);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : engine::Resources::Dir() / "Config/story_levels.json";
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-storygen");
    engine::Engine engine(engine::Engine::Options{});
    engine.RunInitializers();
    engine.Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<kinloom::LevelBuilder>();

    kinloom::DynamicLevelGenerator generator;
    Json levels = Json::object();
    for (const Story& story : kStories) {
        kinloom::DynamicLevelTuner t;
        t.sublevelCount = story.sublevels;
        t.minFamilyCountPersSublevel = story.graph ? 2 : 1;
        t.maxFamilyCountPersSublevel = story.maxFamilies;
        t.minChildrenCountInFamily = story.graph ? 2 : 1;
        t.maxChildrenCountInFamily = story.maxChildren;
        t.sameSexMarriageChance = 0.0f;
        t.chanceOfProfession = 0.0f;
        generator.tuner = t;
        std::optional<kinloom::LevelData> chosen;
        for (uint64_t attempt = 0; attempt < 5000 && !chosen; ++attempt) {
            if (attempt % 16 == 0) engine.GetApplication().Step(1);
            engine::Random random(story.seed * 7919u + attempt);
            kinloom::LevelData level = generator.GenerateLevelData(random);
            if (!kinloom::CheckGeneratedLevel(level, true).empty() || !kinloom::RepeatedClueSentences(level).empty() ||
                !FitsTheStory(level, story) || !EveryAnswerLeadsOn(level))
                continue;
            engine.SeedRandom(story.seed);
            const kinloom::LevelBuildResult built = builder.BuildLevel(level);
            if (!built || !builder.Layout() || builder.Layout()->CountOverlappingSlots() != 0) continue;
            // A graph story's first stage takes its fewest pre-placed cards, however they are drawn (a card is never
            // placed where a clue would lose its last open answer, which leaves room for only a few).
            if (story.graph && !PlacesUpTo(builder, level, story.minPlaced)) continue;
            chosen = kinloom::LevelData::FromJson(builder.GeneratedJsonString());
        }
        if (!chosen) {
            std::fprintf(stderr, "no level for %s\n", story.key);
            return 1;
        }
        NameTheCast(*chosen, story);
        Json entry = Json::object();
        entry["level"] = *engine::json::Parse(chosen->ToJson());
        if (story.graph) {
            const kinloom::LevelBuildResult built = builder.BuildLevel(std::string_view{chosen->ToJson()});
            if (!built) return 1;
            AddGraph(entry, *built.level, *chosen);
        }
        levels[story.key] = std::move(entry);
        std::fprintf(stderr, "%s: %zu persons\n", story.key, kinloom::PersonCount(*chosen));
    }
    std::string error;
    if (!engine::files::WriteAtomic(out, engine::json::Dump(levels, 1) + "\n", &error)) {
        std::fprintf(stderr, "could not write %s %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("%zu story levels written to %s\n", kStories.size(), out.c_str());
    return 0;
}
