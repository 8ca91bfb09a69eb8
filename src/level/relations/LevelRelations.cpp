/*
 * Turns a level record back into a tree of generator persons and families, runs the connection
 * passes on it and flattens the result into tables indexed by small integers. The constructor does
 * all of that work; the other members only read what it left. A person's index is its order of
 * first appearance and doubles as its place, so it is both row and column in each stage's relation
 * table. A stage's clues are reduced after its table is filled, since a clue whose wording settles
 * no kind takes its kinds from there.
 */
#include "level/relations/LevelRelations.h"

#include <algorithm>
#include <cctype>

#include "level/build/LevelValidator.h"
#include "level/cluelib/ClueManager.h"
#include "level/generator/FamilyPrototype.h"
#include "level/generator/LevelPrototype.h"
#include "level/generator/PersonPrototype.h"
#include "level/generator/SublevelPrototype.h"
#include "level/relations/ConnectionManager.h"

namespace kinloom {

namespace {

// The words of a sentence: letters and hyphens, lower case.
std::vector<std::string> WordsOf(std::string_view sentence) {
    std::vector<std::string> words;
    std::string word;
    for (char c : sentence) {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '-') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

// The bit is the kind's position in AllConnectionTypes: the third entry gives 1u << 2, which is 4.
// None and unlisted kinds give 0, so they add nothing to a mask.
uint32_t LevelRelations::KindBit(ConnectionType kind) {
    if (kind == ConnectionType::None) return 0;
    const auto all = AllConnectionTypes();
    const auto it = std::find(all.begin(), all.end(), kind);
    return it == all.end() ? 0 : 1u << (it - all.begin());
}

// Words are compared whole and hyphens stay inside them, so "great-grandmother" does not count as
// "grandmother" too. Repeating a kind sets the same bit again; two kinds leave, say, 0b0101, where
// 0b0101 & 0b0100 is not zero, and the result is 0.
uint32_t LevelRelations::StatedKinds(std::string_view sentence) {
    uint32_t stated = 0;
    for (const std::string& word : WordsOf(sentence))
        for (ConnectionType kind : AllConnectionTypes())
            if (auto names = ClueManager::WordsOf(kind); names && (word == names->first || word == names->second))
                stated |= KindBit(kind);
    // A sentence naming two kinds cannot be read by its words.
    return (stated & (stated - 1)) == 0 ? stated : 0;
}

LevelRelations::LevelRelations(const LevelData& level) {
    // The record's tree as generator persons, stage by stage, with the passes in the generator's order.
    LevelPrototype tree;
    std::vector<PersonPrototype*> persons;
    std::vector<SublevelPrototype*> sublevels;
    auto personOf = [&](const std::string& id, int stage) {
        // ids_, stageOf_ and persons grow together, so the size of ids_ is the next free index in
        // all three. A known id gets its first prototype back, which is how a child of one stage
        // becomes a parent in a later one.
        auto [it, fresh] = index_.try_emplace(id, static_cast<int>(ids_.size()));
        if (fresh) {
            ids_.push_back(id);
            stageOf_.push_back(stage);
            stages_[stage].newPersons.push_back(it->second);
            PersonPrototype* p = tree.NewPerson();
            p->id = id;
            p->gender = IsMalePersonId(id) ? Gender::Male : Gender::Female;
            persons.push_back(p);
        }
        return persons[it->second];
    };
    for (const SublevelData& data : level.sublevels) {
        const int stage = static_cast<int>(stages_.size());
        stages_.emplace_back();
        SublevelPrototype* sublevel = tree.NewSublevel();
        sublevels.push_back(sublevel);
        for (const FamilyData& familyData : data.families) {
            FamilyPrototype* family = tree.NewFamily(familyData.id);
            for (const std::string& id : familyData.parents) {
                PersonPrototype* parent = personOf(id, stage);
                if (!parent->_familyA) parent->_familyA = family;
                else if (!parent->_familyB) parent->_familyB = family;
                family->_parents.push_back(parent);
            }
            for (const std::string& id : familyData.children) {
                PersonPrototype* child = personOf(id, stage);
                child->_parentFamily = family;
                family->_children.push_back(child);
            }
            sublevel->AddFamily(family);
        }
        // This pass sees only the families read so far; the passes below wait until the whole tree
        // is linked.
        ConnectionManager::SetFamilyHalfGradeConnections(*sublevel);
    }
    for (SublevelPrototype* sublevel : sublevels) {
        for (FamilyPrototype* family : sublevel->families) ConnectionManager::SetFamilyScopeConnections(*family, *sublevel);
        ConnectionManager::SetFamilySecondGradeConnections(*sublevel);
        ConnectionManager::SetPersonInLaw(*sublevel);
    }

    const size_t n = ids_.size();
    for (size_t s = 0; s < stages_.size(); ++s) {
        Stage& stage = stages_[s];
        // Row-major, n cells per row: with 5 persons, from 2 to 3 is cell 13. n is final only once
        // every stage has been read, and the clue loop below reads this table through Kinds.
        stage.kinds.assign(n * n, 0);
        for (PersonPrototype* p : persons) {
            if (!p->HasConnectionsInSublevel(sublevels[s])) continue;
            for (const ConnectionPrototype& c : p->GetConnectionsToSublevel(sublevels[s])) {
                const int from = IndexOf(c.myId), to = IndexOf(c.otherId);
                if (from >= 0 && to >= 0) stage.kinds[from * n + to] |= KindBit(c.connectionType);
            }
        }
        const auto& clues = level.sublevels[s].clues;
        for (size_t j = 0; j < clues.size(); ++j) {
            const std::vector<std::string> answers = LevelValidator::AnswerIds(clues[j].complete);
            std::vector<int> named;
            for (const auto& list : {answers, LevelValidator::PlaceholderIds(clues[j].clue)})
                for (const std::string& id : list)
                    if (int i = IndexOf(id); i >= 0 && std::find(named.begin(), named.end(), i) == named.end())
                        named.push_back(i);
            // Pushed for each clue, also for those skipped next, while stage.clues can be shorter;
            // that is why a StageClue carries its clueIndex.
            stage.named.push_back(std::move(named));
            if (answers.size() != 2) continue;
            StageClue clue;
            clue.first = IndexOf(answers[0]);
            clue.second = IndexOf(answers[1]);
            clue.clueIndex = j;
            clue.kinds = StatedKinds(clues[j].clue);
            // A sentence in words of its own asks for what the record's tree holds between the two.
            if (!clue.kinds && clue.first >= 0 && clue.second >= 0) clue.kinds = Kinds(static_cast<int>(s), clue.first, clue.second);
            stage.clues.push_back(clue);
        }
    }
}

int LevelRelations::IndexOf(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? -1 : it->second;
}

// Neither index is checked, so a -1 from IndexOf must be held back by the caller.
uint32_t LevelRelations::Kinds(int stage, int from, int to) const {
    return stages_[stage].kinds[static_cast<size_t>(from) * ids_.size() + to];
}

std::vector<int> LevelRelations::EarlierPersonsNamed(int stage) const {
    std::vector<int> earlier;
    for (const auto& named : stages_[stage].named)
        for (int person : named)
            if (stageOf_[person] < stage && std::find(earlier.begin(), earlier.end(), person) == earlier.end())
                earlier.push_back(person);
    return earlier;
}

// With throughStage 2, persons of stages 0 and 1 stand on their own index and the rest stay at -1.
std::vector<int> LevelRelations::RecordPlacement(int throughStage) const {
    std::vector<int> placement(ids_.size(), -1);
    for (size_t i = 0; i < ids_.size(); ++i)
        if (stageOf_[i] < throughStage) placement[i] = static_cast<int>(i);
    return placement;
}

}  // namespace kinloom
