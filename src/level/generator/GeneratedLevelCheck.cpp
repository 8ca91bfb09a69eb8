/*
 * Checks generated level data and measures it, without changing it. CheckGeneratedLevel adds its
 * own findings to those of LevelValidator, comparing each clue's sentence, its answer list and the
 * members of its sublevel. The other two functions stand alone: one finds repeated sentences, the
 * other counts persons.
 */
#include "level/generator/GeneratedLevelCheck.h"

#include <set>

#include "level/build/LevelValidator.h"

namespace kinloom {

std::vector<std::string> CheckGeneratedLevel(const LevelData& level, bool plainTree) {
    std::vector<std::string> problems = LevelValidator::Validate(level);
    // Lives across all sublevels, so a person listed as a child in two different sublevels is
    // found too; members below starts empty for each sublevel.
    std::set<std::string> children;
    for (const SublevelData& sublevel : level.sublevels) {
        const std::string where = sublevel.id + ": ";
        std::set<std::string> members;
        for (const FamilyData& family : sublevel.families) {
            members.insert(family.parents.begin(), family.parents.end());
            members.insert(family.children.begin(), family.children.end());
            for (const std::string& id : family.children)
                if (!children.insert(id).second && plainTree)
                    problems.push_back(where + id + " is the child of two families");
        }
        for (const ClueData& clue : sublevel.clues) {
            const std::vector<std::string> answers = LevelValidator::AnswerIds(clue.complete);
            const std::vector<std::string> named = LevelValidator::PlaceholderIds(clue.clue);
            if (clue.clue.find_first_not_of(' ') == std::string::npos)
                problems.push_back(where + "a clue about " + clue.id + " has no sentence");
            // The size is tested first, so indexing is reached only with exactly two answers.
            if (answers.size() != 2 || answers[0] == answers[1])
                problems.push_back(where + "the answers " + clue.complete + " are not two persons");
            // Compared as sets, so order and repetition don't matter: a sentence naming b, a, b
            // matches the answers a, b.
            if (std::set<std::string>(named.begin(), named.end()) != std::set<std::string>(answers.begin(), answers.end()))
                problems.push_back(where + "\"" + clue.clue + "\" names other persons than " + clue.complete);
            for (const std::string& id : answers)
                if (!members.count(id)) problems.push_back(where + "the clue names " + id + ", who is not in it");
        }
    }
    return problems;
}

std::vector<std::string> RepeatedClueSentences(const LevelData& level) {
    std::vector<std::string> repeated;
    for (const SublevelData& sublevel : level.sublevels) {
        // One set per sublevel: the same sentence in two sublevels is no repeat. A sentence shown
        // three times in one sublevel is reported twice.
        std::set<std::string> seen;
        for (const ClueData& clue : sublevel.clues)
            if (!seen.insert(clue.clue).second) repeated.push_back(sublevel.id + ": \"" + clue.clue + "\"");
    }
    return repeated;
}

size_t PersonCount(const LevelData& level) {
    // A set, because a linking person is listed in more than one family. Two families of four that
    // share one person give 7, not 8.
    std::set<std::string> ids;
    for (const SublevelData& s : level.sublevels)
        for (const FamilyData& f : s.families) {
            ids.insert(f.parents.begin(), f.parents.end());
            ids.insert(f.children.begin(), f.children.end());
        }
    return ids.size();
}

}  // namespace kinloom
