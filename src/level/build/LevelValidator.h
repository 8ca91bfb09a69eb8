#pragma once
#include <string>
#include <vector>

#include "level/build/LevelData.h"

namespace kinloom {

// Checks a level record before anything is built from it, so that a bad record is refused as a whole
// instead of giving a half-built or overlapping level.
class LevelValidator {
public:
    // Every problem found, each a sentence naming what is wrong; empty for a level that can be built.
    static std::vector<std::string> Validate(const LevelData& level);
    // The ids between square brackets of a clue's answer text ("[ M1, F2 ]"); none when the text is not of
    // that form.
    static std::vector<std::string> AnswerIds(const std::string& complete);
    // The ids of the "{id}" placeholders of a clue text, in order.
    static std::vector<std::string> PlaceholderIds(const std::string& clue);

private:
    static void CheckAnswers(const LevelData& level, std::vector<std::string>& problems);
};

}  // namespace kinloom
