#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level/build/LevelData.h"

namespace kinloom {

// Checks a level record before anything is built from it, so that a bad record is refused as a whole
// instead of giving a half-built or overlapping level.
class LevelRelations;

class LevelValidator {
public:
    // Every problem found, each a sentence naming what is wrong; empty for a level that can be built.
    // A level whose tree is sound also gets its relations read, handed out in `relations` when asked for.
    static std::vector<std::string> Validate(const LevelData& level,
                                             std::shared_ptr<const LevelRelations>* relations = nullptr);
    // The ids between square brackets of a clue's answer text ("[ M1, F2 ]"); none when the text is not of
    // that form.
    static std::vector<std::string> AnswerIds(const std::string& complete);
    // The ids of the "{id}" placeholders of a clue text, in order.
    static std::vector<std::string> PlaceholderIds(const std::string& clue);

private:
    static void CheckAnswers(const LevelData& level, const LevelRelations& relations, std::vector<std::string>& problems);
};

}  // namespace kinloom
