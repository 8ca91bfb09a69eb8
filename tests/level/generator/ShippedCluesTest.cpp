/*
 * Checks the clue texts of the shipped levels in two ways: no stage may tell one relation in both
 * directions, and each clue must be rebuilt exactly from a template that has a sentence in fifteen
 * languages. The helpers load the main and story records, find mirrored clue pairs and pull the
 * placeholders out of a sentence. The mirror rule is first proved on a small made-up level, then
 * run on the shipped ones. Offending stages and clues are gathered in a list and compared with an
 * empty one at the end, so a failing run names them together instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "features/stories_skins_shop/StoryLevelAssets.h"
#include "foundation/localisation/TranslationTable.h"
#include "level/build/LevelData.h"
#include "level/cluelib/ClueDataSO.h"
#include "level/cluelib/IdentifierTransformer.h"
#include "level/relations/LevelRelations.h"

using namespace kinloom;

namespace {

// The stages of a level that state one relation both ways, as "level stage: A and B". As the clue picker
// does, a person with no relation in the stage but the other one (a lone couple) may be told by it again.
std::vector<std::string> StagesStatingARelationBothWays(const LevelData& level, const std::string& name) {
    std::vector<std::string> found;
    const LevelRelations relations(level);
    for (int stage = 0; stage < relations.StageCount(); ++stage) {
        const auto& clues = relations.Clues(stage);
        auto onlyRelatedTo = [&](int person, int other) {
            // Kinds is zero when two persons have no relation in this stage, so one nonzero entry
            // for a third person is enough to answer false.
            for (int q = 0; q < relations.PersonCount(); ++q)
                if (q != person && q != other && relations.Kinds(stage, person, q) != 0) return false;
            return true;
        };
        // Starting j after i visits a pair of clues once, so a mirrored couple is listed once and
        // not again with its names swapped.
        for (size_t i = 0; i < clues.size(); ++i)
            for (size_t j = i + 1; j < clues.size(); ++j) {
                const int a = clues[i].first, b = clues[i].second;
                // Only swapped ends count: (M1, F1) matches (F1, M1), while two clues that run the
                // same way are passed over.
                if (a != clues[j].second || b != clues[j].first) continue;
                // One person without another relation is enough to spare the pair. It is reported
                // when both could have been told through somebody else. Stages count from 0 in the
                // code and from 1 in the message.
                if (!onlyRelatedTo(a, b) && !onlyRelatedTo(b, a))
                    found.push_back(name + " stage " + std::to_string(stage + 1) + ": " + relations.IdOf(clues[i].first) +
                                    " and " + relations.IdOf(clues[i].second));
            }
    }
    return found;
}

engine::Json LoadShipped(const char* path) {
    const auto text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text) << path;
    // Text that does not parse gives the same default value as a missing file but raises no
    // failure here, so callers must check for the keys they need before reading them.
    return text ? engine::json::Parse(*text).value_or(engine::Json()) : engine::Json();
}

// Every shipped level record by name: the main levels (the daily challenge plays some of them), then the
// stories' levels.
std::vector<std::pair<std::string, LevelData>> ShippedLevels() {
    std::vector<std::pair<std::string, LevelData>> levels;
    const engine::Json config = LoadShipped("Config/game_config.json");
    EXPECT_TRUE(config.contains("models") && config["models"].contains("Levels"));
    // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned, so
    // the condition is tested again before the nested lookup.
    if (config.contains("models") && config["models"].contains("Levels"))
        for (const auto& record : config["models"]["Levels"]) {
            const std::string id = record.value("id", std::string());
            auto level = LevelData::FromJson(record.value("JsonData", std::string()));
            EXPECT_TRUE(level) << id;
            // A record that cannot be read has already failed the test above; leaving it out lets
            // the remaining levels still be checked.
            if (level) levels.emplace_back(id, std::move(*level));
        }
    const engine::Json stories = LoadShipped(StoryLevelAssets::kLevelsPath);
    EXPECT_TRUE(stories.is_object() && !stories.empty());
    for (const auto& [key, entry] : stories.items()) {
        // A main level keeps its record as JSON text inside a string, while a story holds it as a
        // nested object. It is dumped back to text so that both go through the same parser.
        auto level = LevelData::FromJson(entry["level"].dump());
        EXPECT_TRUE(level) << key;
        if (level) levels.emplace_back(key, std::move(*level));
    }
    return levels;
}

// The distinct placeholders of a clue text, in order.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> keys;
    // "{M1} is {F1}'s husband" gives M1, then F1. The next search starts just behind the last
    // opening brace, and a brace that is never closed ends the scan.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        std::string key = text.substr(open + 1, close - open - 1);
        // A linear search instead of a set keeps the order of first appearance, which the template
        // check needs to tell the first person from the second.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace

// The mirrored couple has a son, though no other clue names the couple: it could be told by him.
TEST(ShippedClues, TheRuleFindsAMirrorAndSparesALoneCouple) {
    const auto level = LevelData::FromJson(R"({"id":"t","sublevels":[{"id":"subLevel_0",
        "families":[{"id":"family_1","parents":["M1","F1"],"children":["M2"]},
                    {"id":"family_2","parents":["M2","F2"],"children":[]}],
        "clues":[{"id":"M1","clue":"{M1} is {F1}'s husband","complete":"[ M1, F1 ]"},
                 {"id":"F1","clue":"{F1} is {M1}'s wife","complete":"[ F1, M1 ]"},
                 {"id":"M2","clue":"{M2} is {F2}'s husband","complete":"[ M2, F2 ]"}]},
        {"id":"subLevel_1","families":[{"id":"family_2","parents":["M3","F3"],"children":[]}],
        "clues":[{"id":"M3","clue":"{M3} is {F3}'s husband","complete":"[ M3, F3 ]"},
                 {"id":"F3","clue":"{F3} is {M3}'s wife","complete":"[ F3, M3 ]"}]}]})");
    ASSERT_TRUE(level);
    // The second stage mirrors M3 and F3 as well, but neither has another relative there, so the
    // first stage alone is listed.
    EXPECT_EQ(StagesStatingARelationBothWays(*level, "t"), std::vector<std::string>{"t stage 1: M1 and F1"});
}

// Main levels (the daily challenge plays some of them) and the stories' levels.
TEST(ShippedClues, NoShippedStageStatesARelationBothWays) {
    std::vector<std::string> found;
    std::set<std::string> mainLevels;
    const engine::Json config = LoadShipped("Config/game_config.json");
    ASSERT_TRUE(config.contains("models") && config["models"].contains("Levels"));
    for (const auto& record : config["models"]["Levels"]) {
        const std::string id = record.value("id", std::string());
        const auto level = LevelData::FromJson(record.value("JsonData", std::string()));
        ASSERT_TRUE(level) << id;
        mainLevels.insert(id);
        for (auto& stage : StagesStatingARelationBothWays(*level, id)) found.push_back(std::move(stage));
    }
    // Guards against an empty pass: with few or no records read, the search for mirrors would find
    // nothing and look like a success.
    EXPECT_GE(mainLevels.size(), 100u);

    const engine::Json daily = LoadShipped("Config/daily_challenge_levels");
    ASSERT_TRUE(daily.contains("Levels"));
    // The daily list holds bare ids. An id found among the main levels had its stages searched in
    // the loop above, so nothing needs to be loaded again.
    for (const auto& id : daily["Levels"]) EXPECT_TRUE(mainLevels.count(id.get<std::string>())) << id;

    const engine::Json stories = LoadShipped(StoryLevelAssets::kLevelsPath);
    ASSERT_TRUE(stories.is_object() && !stories.empty());
    for (const auto& [key, entry] : stories.items()) {
        const auto level = LevelData::FromJson(entry["level"].dump());
        ASSERT_TRUE(level) << key;
        for (auto& stage : StagesStatingARelationBothWays(*level, key)) found.push_back(std::move(stage));
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

// Each clue names the template it was made from, and that template has a sentence, with the template's
// placeholders, in every shipped language.
TEST(ShippedClues, EveryClueTranslatesInEveryLanguage) {
    const auto library = ClueDataSO::LoadShipped();
    std::map<std::string, const ClueDataEntry*> templates;
    // The map points into library->clues, so the library has to outlive it and its clue list must
    // not change meanwhile.
    for (const auto& entry : library->clues) templates[entry.TranslationKey()] = &entry;
    const Language languages[] = {Language::English, Language::French,   Language::German, Language::Spanish,
                                  Language::Italian, Language::Portuguese, Language::Russian, Language::Turkish,
                                  Language::Arabic,  Language::Thai,     Language::Japanese, Language::Korean,
                                  Language::Chinese, Language::Hebrew,   Language::Hindi};
    TranslationTable table;
    std::set<std::string> checked;
    std::vector<std::string> faults;
    size_t clueCount = 0;
    for (const auto& [name, level] : ShippedLevels())
        for (const auto& stage : level.sublevels)
            for (const auto& clue : stage.clues) {
                ++clueCount;
                auto it = templates.find(clue.translationId);
                if (clue.translationId.empty() || it == templates.end()) {
                    faults.push_back(name + ": '" + clue.clue + "' has no template key ('" + clue.translationId + "')");
                    continue;
                }
                const auto persons = Placeholders(clue.clue);
                // The size test comes first because the second half reads persons[0] and
                // persons[1]. Putting these two names into the template must give back the clue
                // letter for letter.
                if (persons.size() != 2 ||
                    IdentifierTransformer::ReplaceElements(it->second->clue, persons[0], persons[1]) != clue.clue)
                    faults.push_back(name + ": '" + clue.clue + "' was not made from " + clue.translationId);
                // Many clues share a template, so its translations are examined at its first use
                // only. The check above must stay before this line, as it concerns the single
                // clue.
                if (!checked.insert(clue.translationId).second) continue;
                auto expected = Placeholders(it->second->clue);
                // Both lists are sorted because a language may name the two persons in another
                // order; what has to agree is the set of placeholders.
                std::sort(expected.begin(), expected.end());
                for (Language language : languages) {
                    auto got = Placeholders(table.GetById(language, clue.translationId, ""));
                    std::sort(got.begin(), got.end());
                    if (got != expected)
                        faults.push_back(clue.translationId + " in " + std::string(LanguageName(language)) + ": no sentence naming its persons");
                }
                // A line takes its reading direction from its first word: a right-to-left sentence that began
                // with a Latin name would be laid out left to right and read backwards, relation reversed.
                for (Language language : {Language::Arabic, Language::Hebrew})
                    if (table.GetById(language, clue.translationId, "").starts_with('{'))
                        faults.push_back(clue.translationId + " in " + std::string(LanguageName(language)) + ": begins with a name");
                EXPECT_EQ(table.GetById(Language::English, clue.translationId, ""), it->second->clue);
            }
    // Keeps the test from passing on a nearly empty set of levels, where the list of faults would
    // be empty too.
    EXPECT_GT(clueCount, 3000u);
    EXPECT_EQ(faults, std::vector<std::string>{});
}
