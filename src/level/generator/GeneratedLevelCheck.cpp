#include "level/generator/GeneratedLevelCheck.h"

#include <set>


namespace kinloom {
namespace {

// "[ A, B ]" and the like: the ids between the brackets, split at blanks and commas.
std::vector<std::string> AnswerIds(const std::string& complete) {
    std::vector<std::string> ids;
    const size_t open = complete.find('['), close = complete.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return ids;
    std::string current;
    for (size_t i = open + 1; i < close; ++i) {
        const char c = complete[i];
        if (c == ' ' || c == ',') {
            if (!current.empty()) ids.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) ids.push_back(current);
    return ids;
}

std::set<std::string> PlaceholderIds(const std::string& clue) {
    std::set<std::string> ids;
    for (size_t at = clue.find('{'); at != std::string::npos; at = clue.find('{', at + 1)) {
        const size_t close = clue.find('}', at);
        if (close == std::string::npos) break;
        ids.insert(clue.substr(at + 1, close - at - 1));
    }
    return ids;
}

}  // namespace

std::vector<std::string> CheckGeneratedLevel(const LevelData& level, bool plainTree) {
    std::vector<std::string> problems;
    if (level.sublevels.empty()) problems.push_back("no sublevel");
    std::set<std::string> familyIds, seenPersons, children;
    for (const SublevelData& sublevel : level.sublevels) {
        const std::string where = sublevel.id + ": ";
        if (sublevel.families.empty()) problems.push_back(where + "no family");
        std::set<std::string> members;
        size_t newPersons = 0;
        for (const FamilyData& family : sublevel.families) {
            if (!familyIds.insert(family.id).second) problems.push_back(where + "family id " + family.id + " twice");
            if (family.parents.empty() || family.parents.size() > 2)
                problems.push_back(where + family.id + " has " + std::to_string(family.parents.size()) + " parents");
            bool joined = seenPersons.empty();
            std::set<std::string> inFamily;
            for (const auto* list : {&family.parents, &family.children})
                for (const std::string& id : *list) {
                    if (!inFamily.insert(id).second) problems.push_back(where + id + " twice in " + family.id);
                    members.insert(id);
                    if (seenPersons.insert(id).second) ++newPersons;
                    else joined = true;
                }
            for (const std::string& id : family.children)
                if (!children.insert(id).second && plainTree)
                    problems.push_back(where + id + " is the child of two families");
            if (!joined) problems.push_back(where + family.id + " shares no person with the families before it");
        }
        if (newPersons == 0 && !sublevel.families.empty()) problems.push_back(where + "no new person");
        for (const ClueData& clue : sublevel.clues) {
            const std::vector<std::string> answers = AnswerIds(clue.complete);
            const std::set<std::string> named = PlaceholderIds(clue.clue);
            if (clue.clue.empty()) problems.push_back(where + "a clue about " + clue.id + " has no sentence");
            if (answers.size() != 2 || answers[0] == answers[1])
                problems.push_back(where + "the answers " + clue.complete + " are not two persons");
            if (named != std::set<std::string>(answers.begin(), answers.end()))
                problems.push_back(where + "\"" + clue.clue + "\" names other persons than " + clue.complete);
            for (const std::string& id : answers)
                if (!members.count(id)) problems.push_back(where + "the clue names " + id + ", who is not in it");
        }
    }
    return problems;
}

size_t PersonCount(const LevelData& level) {
    std::set<std::string> ids;
    for (const SublevelData& s : level.sublevels)
        for (const FamilyData& f : s.families) {
            ids.insert(f.parents.begin(), f.parents.end());
            ids.insert(f.children.begin(), f.children.end());
        }
    return ids.size();
}

}  // namespace kinloom
