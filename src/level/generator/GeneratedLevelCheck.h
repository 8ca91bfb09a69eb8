#pragma once
#include <string>
#include <vector>

#include "level/build/LevelData.h"

namespace kinloom {

// What a generated level must hold beyond what the build checks: clues whose sentence and answer list name
// the same two persons of their own sublevel. Gives one line per problem, the build's findings first; none
// when sound. `plainTree` also refuses a person who is the child of two families (a linking person put in as
// a child can be), which the shipped levels avoid.
std::vector<std::string> CheckGeneratedLevel(const LevelData& level, bool plainTree = false);

// The sentences a sublevel shows twice ("subLevel_0: \"...\""): the generator can choose one relation for two
// persons, and a player would read the same clue twice.
std::vector<std::string> RepeatedClueSentences(const LevelData& level);

// Distinct persons of the level's families.
size_t PersonCount(const LevelData& level);

}  // namespace kinloom
