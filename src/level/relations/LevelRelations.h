#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "level/build/LevelData.h"
#include "level/relations/ConnectionTypes.h"

namespace kinloom {

// One clue as the solver reads it: "first is second's <kinds>", persons by index.
struct StageClue {
    int first = -1;
    int second = -1;
    // The kinds the clue asks for, one bit per kind (KindBit); none asks for nothing.
    uint32_t kinds = 0;
    size_t clueIndex = 0;
};

// The tree of a level record read as places: each person id is also the place (slot) it stands on in the
// record. Relations between places are derived per stage by the generator's own passes, so a clue is judged
// exactly as it was made.
class LevelRelations {
public:
    explicit LevelRelations(const LevelData& level);

    int StageCount() const { return static_cast<int>(stages_.size()); }
    int PersonCount() const { return static_cast<int>(ids_.size()); }
    // -1 for an id the level's families do not hold.
    int IndexOf(std::string_view id) const;
    const std::string& IdOf(int index) const { return ids_[index]; }
    // The stage in which a person is first met (its card's tray and its slot's stage).
    int StageOf(int person) const { return stageOf_[person]; }
    // Persons first met in the stage, in order of appearance.
    const std::vector<int>& NewPersons(int stage) const { return stages_[stage].newPersons; }
    const std::vector<StageClue>& Clues(int stage) const { return stages_[stage].clues; }
    // The relation kinds from place `from` to place `to` in the stage ("from is to's <kind>").
    uint32_t Kinds(int stage, int from, int to) const;
    // Persons of earlier stages that a clue of the stage names, in order of first mention.
    std::vector<int> EarlierPersonsNamed(int stage) const;
    // Every person of a stage on its own place: the record's answer up to (not including) `stage`.
    std::vector<int> RecordPlacement(int throughStage) const;

    static uint32_t KindBit(ConnectionType kind);
    // The one kind whose word the sentence uses ("son", "great-grandmother"); 0 when none or several.
    static uint32_t StatedKinds(std::string_view sentence);

private:
    struct Stage {
        std::vector<int> newPersons;
        std::vector<StageClue> clues;
        std::vector<uint32_t> kinds;  // PersonCount() squared
        std::vector<std::vector<int>> named;  // per clue: the persons its answers and sentence name
    };
    std::vector<std::string> ids_;
    std::unordered_map<std::string, int> index_;
    std::vector<int> stageOf_;
    std::vector<Stage> stages_;
};

}  // namespace kinloom
