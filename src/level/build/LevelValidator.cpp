/*
 * Checks a level in two phases and gathers the problems as sentences. The first phase walks the
 * sublevels once, collecting families and persons, then uses those collections to test that the
 * families connect, that generations agree and that clues name known persons. A problem there ends
 * the check, because the second phase builds LevelRelations and lets StageSolver search for
 * answers, which needs a sound tree. AnswerIds and PlaceholderIds supply the ids that the clue
 * test compares with the collected persons.
 */
#include "level/build/LevelValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "level/relations/LevelRelations.h"
#include "level/relations/StageSolver.h"

namespace kinloom {

namespace {

// Text of nothing but whitespace gives an empty string; the early return keeps npos from reaching
// substr as a start, which would throw.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Persons joined by families: parents of one family stand on one row, its children one row lower.
struct GenerationCheck {
    // `step` is how many rows lower `to` stands: 1 for a child, 0 for a fellow parent, -1 on the
    // way back up from a child.
    struct Edge {
        std::string to;
        int step;
    };
    std::unordered_map<std::string, std::vector<Edge>> edges;

    // Everyone is tied to the first parent, which is enough to fix all rows of the family relative
    // to each other. The first parent's link to itself has step 0 and so can never disagree. A
    // family without parents adds no links; Validate reports it separately.
    void Add(const FamilyData& family) {
        const std::string* anchor = family.parents.empty() ? nullptr : &family.parents[0];
        if (!anchor) return;
        for (const auto& p : family.parents) Link(*anchor, p, 0);
        for (const auto& c : family.children) Link(*anchor, c, 1);
    }
    // Stored in both directions so that the walk in Check can enter a family through any member.
    void Link(const std::string& a, const std::string& b, int step) {
        edges[a].push_back({b, step});
        edges[b].push_back({a, -step});
    }
    // The first person found on two rows, with both rows.
    void Check(const std::vector<std::string>& order, std::vector<std::string>& problems) const {
        // Rows are relative: each connected group starts at 0 with its first person in `order`,
        // and rows above that person are negative.
        std::unordered_map<std::string, int> row;
        std::set<std::string> reported;
        for (const auto& start : order) {
            if (row.count(start)) continue;
            row[start] = 0;
            std::deque<std::string> queue{start};
            while (!queue.empty()) {
                const std::string person = queue.front();
                queue.pop_front();
                auto it = edges.find(person);
                if (it == edges.end()) continue;
                // If M1 is parent of F2, F2 is parent of M3, and M1 and M3 are also parents
                // together, M1 puts F2 on row 1 and M3 on row 0. F2 then expects M3 on row 2, so
                // M3 is reported with a difference of 2.
                for (const auto& e : it->second) {
                    const int expected = row[person] + e.step;
                    auto [at, inserted] = row.emplace(e.to, expected);
                    // The first row given to a person stays; a person is queued just that once, so
                    // the walk ends even when the links form loops. `reported` limits the output
                    // to one message per person.
                    if (inserted)
                        queue.push_back(e.to);
                    else if (at->second != expected && reported.insert(e.to).second)
                        problems.push_back(fmt::format(
                            "Person '{}' would stand in two generations (its families disagree by {})", e.to,
                            std::abs(at->second - expected)));
                }
            }
        }
    }
};

}  // namespace

// "[ M1, , F2 ]" gives M1 and F2, since blank entries are dropped, and "[]" gives none. Validate
// reads an empty result as a clue without an answer.
std::vector<std::string> LevelValidator::AnswerIds(const std::string& complete) {
    const std::string text = Trim(complete);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return {};
    std::vector<std::string> ids;
    std::string inner = text.substr(1, text.size() - 2);
    size_t start = 0;
    while (start <= inner.size()) {
        size_t comma = inner.find(',', start);
        std::string id = Trim(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!id.empty()) ids.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Unlike AnswerIds this keeps empty ids: "{}" yields "", which Validate then reports as a person
// not in the level. An opening brace with no closing one after it ends the scan.
std::vector<std::string> LevelValidator::PlaceholderIds(const std::string& clue) {
    std::vector<std::string> ids;
    size_t open = clue.find('{');
    while (open != std::string::npos) {
        size_t close = clue.find('}', open);
        if (close == std::string::npos) break;
        ids.push_back(Trim(clue.substr(open + 1, close - open - 1)));
        open = clue.find('{', close);
    }
    return ids;
}

// With the earlier stages answered as the record has them, each stage needs some placement of its cards that
// satisfies every one of its clues; the clues the record's own answer breaks are named.
void LevelValidator::CheckAnswers(const LevelData& level, const LevelRelations& relations, std::vector<std::string>& problems) {
    StageSolver solver(relations);
    for (int stage = 0; stage < relations.StageCount(); ++stage) {
        // Any working placement passes the stage, even if the record's own answer breaks a clue;
        // that answer is consulted below just to word the message.
        if (solver.HasAnswer(stage, relations.RecordPlacement(stage))) continue;
        const SublevelData& sublevel = level.sublevels[stage];
        // One stage further than the placement given to HasAnswer, so that this stage's own cards
        // stand in it when its clues are tested.
        const Placement answered = relations.RecordPlacement(stage + 1);
        std::string broken;
        for (const StageClue& clue : relations.Clues(stage))
            if (!solver.Holds(stage, clue, answered))
                broken += (broken.empty() ? "'" : ", '") + sublevel.clues[clue.clueIndex].clue + "'";
        problems.push_back(fmt::format("No placement of the cards of sublevel '{}' satisfies every clue; {} cannot hold",
                                       sublevel.id, broken.empty() ? std::string("its clues") : broken));
    }
}

std::vector<std::string> LevelValidator::Validate(const LevelData& level, std::shared_ptr<const LevelRelations>* relations) {
    std::vector<std::string> problems;
    if (level.sublevels.empty()) {
        problems.push_back("The level has no sublevel");
        return problems;
    }

    // These point into `level`, which must stay unchanged during the call.
    std::vector<const FamilyData*> families;
    std::vector<std::string> personsInOrder;
    std::set<std::string> persons;
    // Counts uses over the whole level, not per sublevel; comparing with exactly 2 gives one
    // message even for an id used three times.
    std::map<std::string, int> familyIds;
    GenerationCheck generations;
    for (const auto& sublevel : level.sublevels) {
        const size_t before = persons.size();
        for (const auto& family : sublevel.families) {
            families.push_back(&family);
            if (++familyIds[family.id] == 2) problems.push_back(fmt::format("Family id '{}' is used twice", family.id));
            std::set<std::string> parents(family.parents.begin(), family.parents.end());
            if (family.parents.empty())
                problems.push_back(fmt::format("Family '{}' has no parent", family.id));
            else if (parents.size() > 2)
                problems.push_back(fmt::format("Family '{}' has more than two parents", family.id));
            std::set<std::string> members;
            auto member = [&](const std::string& id) {
                // An empty id never enters `persons`, so a clue naming an empty id cannot match
                // one later.
                if (id.empty()) {
                    problems.push_back(fmt::format("Family '{}' has a person without an id", family.id));
                    return;
                }
                // `members` starts fresh for each family while `persons` spans the level:
                // appearing in several families is normal and is what joins them, but a child
                // repeated within one family, or also listed as its parent, is a problem.
                if (!members.insert(id).second)
                    problems.push_back(fmt::format("Person '{}' is named twice in family '{}'", id, family.id));
                if (persons.insert(id).second) personsInOrder.push_back(id);
            };
            for (const auto& p : parents) member(p);
            for (const auto& c : family.children) member(c);
            generations.Add(family);
        }
        // A sublevel's cards are the persons first met in it.
        if (persons.size() == before)
            problems.push_back(fmt::format("Sublevel '{}' brings no new person, so its tray would be empty", sublevel.id));
    }

    // Every family must be reachable from the first through shared persons.
    if (!families.empty()) {
        // Maps a person to the indices of the families naming them; sharing an entry makes two
        // families neighbours in the walk below.
        std::unordered_map<std::string, std::vector<size_t>> familiesOf;
        for (size_t i = 0; i < families.size(); ++i) {
            for (const auto& p : families[i]->parents) familiesOf[p].push_back(i);
            for (const auto& c : families[i]->children) familiesOf[c].push_back(i);
        }
        std::vector<bool> reached(families.size(), false);
        std::deque<size_t> queue{0};
        reached[0] = true;
        while (!queue.empty()) {
            const FamilyData& f = *families[queue.front()];
            queue.pop_front();
            auto visit = [&](const std::string& id) {
                for (size_t other : familiesOf[id])
                    if (!reached[other]) {
                        // Marked when queued rather than when taken out, so no family is queued
                        // twice.
                        reached[other] = true;
                        queue.push_back(other);
                    }
            };
            for (const auto& p : f.parents) visit(p);
            for (const auto& c : f.children) visit(c);
        }
        for (size_t i = 0; i < families.size(); ++i)
            if (!reached[i])
                problems.push_back(fmt::format("Family '{}' shares no person with the first family's tree", families[i]->id));
    }
    // Starting from `personsInOrder` keeps the messages in a stable order, which the unordered
    // edge map alone would not promise.
    generations.Check(personsInOrder, problems);

    // `persons` is complete by now, so a clue may name someone first met in a later sublevel
    // without being reported here.
    for (const auto& sublevel : level.sublevels)
        for (const auto& clue : sublevel.clues) {
            const auto answers = AnswerIds(clue.complete);
            if (answers.empty())
                problems.push_back(fmt::format("Clue '{}' of sublevel '{}' has no answer persons", clue.clue, sublevel.id));
            for (const auto& list : {answers, PlaceholderIds(clue.clue)})
                for (const auto& id : list)
                    if (!persons.count(id))
                        problems.push_back(
                            fmt::format("Clue '{}' of sublevel '{}' names '{}', who is not in the level", clue.clue, sublevel.id, id));
        }
    if (!problems.empty()) return problems;
    // Relations are read only from a tree without loops: the generation check above refuses those.
    auto read = std::make_shared<const LevelRelations>(level);
    CheckAnswers(level, *read, problems);
    // On any problem the caller's pointer is left as it was.
    if (relations && problems.empty()) *relations = std::move(read);
    return problems;
}

}  // namespace kinloom
