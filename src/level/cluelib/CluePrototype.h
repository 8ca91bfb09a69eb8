#pragma once
#include <optional>
#include <string>
#include <vector>

#include "level/build/LevelData.h"

namespace kinloom {

// One generated clue before it becomes a level record.
struct CluePrototype {
    std::string id;
    std::optional<std::string> clue;  // none when no sentence could be made
    std::string complete;
    std::vector<std::string> unlock;
    // The template's translation key; empty for the built-in sentence.
    std::string translationId;

    ClueData GetData() const { return ClueData{id, clue.value_or(""), complete, translationId, unlock}; }
};

}  // namespace kinloom
