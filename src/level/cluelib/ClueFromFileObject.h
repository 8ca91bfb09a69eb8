#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foundation/localisation/Language.h"
#include "level/relations/ConnectionTypes.h"

namespace kinloom {

// One row of a clue table: its id and its sentence per language column, the English one renumbered.
class ClueFromFileObject {
public:
    ClueFromFileObject(std::string id, std::vector<std::pair<Language, std::string>> languages);

    std::string clueEng;
    ConnectionTags connectionTags;
    std::vector<std::pair<Language, std::string>> languages;  // in column order
    std::vector<std::string> CluesLang;
    const std::string& Id() const { return id; }

    static int PersonIdentifierCount(const std::string& clue);

private:
    std::string id;
};

}  // namespace kinloom
