// Writes the main levels of the default game configuration: level records made by the level generator from
// a growing schedule of tuning values and built once, each kept as the builder's level text of it (with the
// earlier persons each stage shows by name), listed as the override levels. A candidate is kept only when
// every right answer of a stage leaves the next stages an answer, no stage repeats a sentence, no cards stand
// over each other and every stage fits the camera at the zoom slider's far end. Only the "Levels"
// and "GenerativeLevel" sections of models are rewritten; the rest of the file stays as it is, byte for byte,
// so after a merge conflict in those sections re-running this tool settles it.
// With --keep-trees each level keeps the family tree the file already has for it: the first attempt whose
// tree is that one and that passes the checks is taken, so a change to the clues leaves the trees alone; a
// level whose tree passes no check with the new clues gets a new tree from the usual search.
// Usage: levelgen [CONFIG] [--count N] [--keep-trees]   (CONFIG defaults to the shipped resources/Config/game_config.json)
#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "foundation/util/ListExtension.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "level/build/LevelBuilder.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/model/ISublevelItemExtension.h"
#include "level/model/Level.h"
#include "level/relations/StageSolver.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/layout/FamilyTreeLayout.h"

namespace {

using engine::Json;

// Level n of the main road: more sublevels, families and children as the player goes on.
kinloom::DynamicLevelTuner TuningFor(int n) {
    kinloom::DynamicLevelTuner t;
    t.sublevelCount = n <= 3 ? 1 : n <= 15 ? 2 : n <= 40 ? 3 : n <= 75 ? 4 : 5;
    t.minFamilyCountPersSublevel = 1;
    t.maxFamilyCountPersSublevel = n <= 5 ? 1 : n <= 30 ? 2 : 3;
    t.minChildrenCountInFamily = 1;
    t.maxChildrenCountInFamily = n <= 10 ? 2 : n <= 40 ? 3 : 4;
    t.sameSexMarriageChance = n <= 20 ? 0.0f : 0.1f;
    t.linkingFamilyChanceParentAsConnection = 0.5f;
    t.newFamilyChanceParentAsConnection = 0.5f;
    t.chanceOfProfession = 0.0f;  // the level text keeps no occupations
    return t;
}

// Cards a sublevel may bring, so every tray and tree stays readable on a phone.
int MaxNewPersons(int n) { return n <= 10 ? 5 : n <= 40 ? 8 : 10; }

bool FitsTheScreen(const kinloom::LevelData& level, int n) {
    std::set<std::string> seen;
    for (const auto& s : level.sublevels) {
        int fresh = 0;
        for (const auto& f : s.families)
            for (const auto* list : {&f.parents, &f.children})
                for (const auto& id : *list) fresh += seen.insert(id).second;
        if (fresh > MaxNewPersons(n)) return false;
    }
    return true;
}

// Whether however a player answers each stage within its clues, the next stages still have an answer: no
// stage asks for a guess that only a later stage could settle.
bool EveryAnswerLeadsOn(const kinloom::LevelData& level) {
    const kinloom::LevelRelations relations(level);
    kinloom::StageSolver solver(relations, 20 * kinloom::StageSolver::kDefaultWork);
    return solver.EveryAnswerLeadsOn(relations.RecordPlacement(0));
}

// The zoomed-out end of the play screen's zoom slider, and the play screen's margins (clue list above, tray
// below) on the 720x1280 reference screen.
constexpr float kSliderMaxOrthoSize = 16;
void UsePlayScreenFraming(kinloom::BaseLevelArranger& arranger) {
    arranger._maxOrthoSize = kSliderMaxOrthoSize + kinloom::BaseLevelArranger::kOrthoSizeStep;
    arranger._sublevelRectGapUIPx = {0, 0, 0, 190};
    arranger._sublevelRectGapUIPct = {0, 0, 0.22f, 0.04f};
}

// Every stage's slots fit the camera at the slider's zoomed-out end, so no stage needs panning.
bool StagesFitTheCamera(const kinloom::Level& level, const kinloom::BaseLevelArranger& arranger) {
    for (const auto& sublevel : level.Sublevels()) {
        const engine::Bounds box = kinloom::ISublevelItemExtension::GetBounds(level.GetBoundSublevelItems(*sublevel));
        const float o = arranger.GetOrthoSize(box, arranger._minOrthoSize, arranger._maxOrthoSize,
                                              kinloom::BaseLevelArranger::kOrthoSizeStep, arranger._sublevelRectGapWorldPx,
                                              arranger._sublevelRectGapUIPx, arranger._sublevelRectGapUIPct);
        if (o > kSliderMaxOrthoSize + 0.01f) return false;
    }
    return true;
}

// Whether the level's cards never stand over each other and every stage fits the camera, whichever sides the
// layout draws at random and with or without the space removal.
bool DrawsWell(kinloom::LevelBuilder& builder, const kinloom::BaseLevelArranger& arranger,
               const kinloom::LevelData& level, uint64_t seed) {
    bool clear = true;
    for (bool compact : {false, true}) {
        builder.removeUselessSpaceInLines = compact;
        for (uint64_t draw = 0; draw < 6 && clear; ++draw) {
            engine::Engine::Current().SeedRandom(seed * 31u + draw);
            const kinloom::LevelBuildResult built = builder.BuildLevel(level);
            const kinloom::FamilyTreeLayout* layout = built ? builder.Layout() : nullptr;
            clear = layout && layout->CountOverlappingSlots() == 0 && StagesFitTheCamera(*built.level, arranger);
        }
    }
    builder.removeUselessSpaceInLines = false;
    return clear;
}

// The span of the value of models.<key> in the text: from its opening bracket to its closing one.
bool FindSection(const std::string& text, const std::string& key, size_t& begin, size_t& end) {
    int depth = 0;
    bool inString = false;
    size_t stringStart = 0;
    std::string lastKey, outerKey;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') {
                inString = false;
                lastKey = text.substr(stringStart, i - stringStart);
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            stringStart = i + 1;
        } else if (c == '{' || c == '[') {
            if (depth == 1) outerKey = lastKey;
            if (depth == 2 && outerKey == "models" && lastKey == key) {
                begin = i;
                int inner = 0;
                bool s = false;
                for (size_t j = i; j < text.size(); ++j) {
                    const char d = text[j];
                    if (s) {
                        if (d == '\\') ++j;
                        else if (d == '"') s = false;
                    } else if (d == '"') s = true;
                    else if (d == '{' || d == '[') ++inner;
                    else if ((d == '}' || d == ']') && --inner == 0) {
                        end = j + 1;
                        return true;
                    }
                }
                return false;
            }
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// Dumped with the file's one-blank indent, placed two levels deep.
std::string Indented(const Json& value) {
    std::string dumped = engine::json::Dump(value, 1), out;
    for (char c : dumped) {
        out += c;
        if (c == '\n') out += "  ";
    }
    return out;
}

// Each sublevel's families, the tree a level record holds.
std::vector<std::vector<kinloom::FamilyData>> TreeOf(const kinloom::LevelData& level) {
    std::vector<std::vector<kinloom::FamilyData>> tree;
    for (const auto& s : level.sublevels) tree.push_back(s.families);
    return tree;
}

bool SameTree(const std::vector<std::vector<kinloom::FamilyData>>& a, const std::vector<std::vector<kinloom::FamilyData>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t j = 0; j < a[i].size(); ++j)
            if (a[i][j].id != b[i][j].id || a[i][j].parents != b[i][j].parents || a[i][j].children != b[i][j].children) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path configFile = engine::Resources::Dir() / "Config/game_config.json";
    int count = 120;
    bool keepTrees = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--count" && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--keep-trees") keepTrees = true;
        else configFile = arg;
    }
    std::ifstream in(configFile, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (!engine::json::Parse(text)) {
        std::fprintf(stderr, "%s is not a JSON configuration\n", configFile.c_str());
        return 1;
    }

    std::vector<std::vector<std::vector<kinloom::FamilyData>>> keptTrees;
    std::vector<std::optional<kinloom::LevelData>> keptLevels;
    if (keepTrees) {
        const auto document = engine::json::Parse(text);
        for (const auto& record : (*document)["models"]["Levels"]) {
            keptLevels.push_back(kinloom::LevelData::FromJson(record.value("JsonData", std::string())));
            keptTrees.push_back(keptLevels.back() ? TreeOf(*keptLevels.back()) : std::vector<std::vector<kinloom::FamilyData>>{});
        }
    }

    // The level build runs headless: each level text is the builder's copy of a generated record it built.
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-levelgen");
    engine::Engine engine(engine::Engine::Options{});
    engine.RunInitializers();
    engine.Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<kinloom::LevelBuilder>();
    auto& arranger = engine::SceneObject::Create("LevelArranger").AddComponent<kinloom::BottomLevelArranger>();
    UsePlayScreenFraming(arranger);

    // Each level is the candidate nearest to a number of persons that grows evenly along the road.
    kinloom::DynamicLevelGenerator generator;
    std::vector<kinloom::LevelData> made;
    for (int n = 1; n <= count; ++n) {
        // Never more than two below the level before, so the road does not flatten where fair large levels are rare.
        const double floor = made.empty() ? 0.0 : static_cast<double>(kinloom::PersonCount(made.back())) - 2.0;
        const double target = std::max(floor, 3.0 + 35.0 * (n - 1) / std::max(1, count - 1));
        std::vector<std::pair<double, kinloom::LevelData>> candidates;
        int refusedUnfair = 0, refusedDrawing = 0;
        // Large levels are fair less often: they get more attempts, and the search goes on while the best is far off.
        const uint64_t attempts = 3000 + 50 * static_cast<uint64_t>(n), enough = 1000;
        const bool hasKept = keepTrees && static_cast<size_t>(n) <= keptTrees.size() && keptLevels[n - 1];
        // A kept tree whose new clues fail every check gives way to a search for a new tree.
        for (const bool kept : {hasKept, false}) {
            if (!candidates.empty()) break;
            double bestOff = 1e9;
            for (uint64_t attempt = 0; attempt < attempts && !(attempt >= enough && bestOff <= 2.0); ++attempt) {
                // Levels built and dropped are reclaimed at a frame's end.
                if (attempt % 16 == 0) engine.GetApplication().Step(1);
                const uint64_t seed = static_cast<uint64_t>(n) * 7919u + attempt;
                engine::Random random(seed);
                generator.tuner = TuningFor(n);
                kinloom::LevelData level = generator.GenerateLevelData(random);
                if (kept && !SameTree(TreeOf(level), keptTrees[n - 1])) continue;
                if (!kinloom::CheckGeneratedLevel(level, true).empty() || !kinloom::RepeatedClueSentences(level).empty() ||
                    !FitsTheScreen(level, n))
                    continue;
                if (!EveryAnswerLeadsOn(level)) {
                    ++refusedUnfair;
                    continue;
                }
                if (!DrawsWell(builder, arranger, level, seed)) {
                    ++refusedDrawing;
                    continue;
                }
                const double persons = static_cast<double>(kinloom::PersonCount(level));
                // Below the floor only as a last resort.
                const double off = std::abs(persons - target) + (persons < floor ? 100.0 : 0.0);
                bestOff = std::min(bestOff, off);
                candidates.emplace_back(off, std::move(level));
                if (off <= 1.0 || kept) break;
            }
            if (!hasKept) break;
            if (kept && candidates.empty()) std::fprintf(stderr, "level %d: its tree fails with new clues; a new tree is sought\n", n);
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::optional<kinloom::LevelData> chosen;
        for (const auto& candidate : candidates) {
            if (!builder.BuildLevel(candidate.second)) continue;
            chosen = kinloom::LevelData::FromJson(builder.GeneratedJsonString());
            if (!chosen) continue;
            // The text says whom each stage shows with a name: the earlier persons its clues name.
            const kinloom::LevelRelations relations(*chosen);
            for (int stage = 0; stage < relations.StageCount(); ++stage)
                for (int p : relations.EarlierPersonsNamed(stage)) {
                    const std::string& id = relations.IdOf(p);
                    auto it = std::find_if(chosen->personData.begin(), chosen->personData.end(),
                                           [&](const kinloom::PersonData& d) { return d.id == id; });
                    if (it == chosen->personData.end()) it = chosen->personData.insert(chosen->personData.end(), {id, "", "", "", {}});
                    it->activeEnabledSublevels.push_back(chosen->sublevels[stage].id);
                }
            break;
        }
        std::fprintf(stderr, "level %d: %zu candidates (%d left a later stage without an answer, %d drew badly)\n", n,
                     candidates.size(), refusedUnfair, refusedDrawing);
        if (!chosen) {
            std::fprintf(stderr, "no level %d fits its schedule\n", n);
            return 1;
        }
        made.push_back(std::move(*chosen));
    }

    Json levels = Json::array(), list = Json::array();
    for (int n = 1; n <= count; ++n) {
        const kinloom::LevelData& level = made[n - 1];
        const std::string id = "level_" + std::to_string(n);
        // Half a minute, and eight seconds a card, in steps of five.
        const int duration = 30 + 5 * static_cast<int>((kinloom::PersonCount(level) * 8 + 4) / 5);
        levels.push_back({{"id", id},
                          {"LevelType", "Normal"},
                          {"LevelNumber", n},
                          {"LevelDuration", duration},
                          {"JsonData", level.ToJson()}});
        list.push_back(id);
    }
    const Json generative = Json::array({{{"id", "generative_level"}, {"LevelList", list}}});

    for (const auto& [key, value] : {std::pair<std::string, const Json*>{"Levels", &levels}, {"GenerativeLevel", &generative}}) {
        size_t begin = 0, end = 0;
        if (!FindSection(text, key, begin, end)) {
            std::fprintf(stderr, "models.%s not found in %s\n", key.c_str(), configFile.c_str());
            return 1;
        }
        text.replace(begin, end - begin, Indented(*value));
    }
    std::string error;
    if (!engine::json::Parse(text) || !engine::files::WriteAtomic(configFile, text, &error)) {
        std::fprintf(stderr, "could not write %s %s\n", configFile.c_str(), error.c_str());
        return 1;
    }
    std::printf("%d main levels written to %s\n", count, configFile.c_str());
    return 0;
}
