/*
 * Keeps a table row's texts as they came, in column order, and derives the transformed English
 * sentence from them.
 */
#include "level/cluelib/ClueFromFileObject.h"

#include "level/cluelib/IdentifierTransformer.h"

namespace kinloom {

ClueFromFileObject::ClueFromFileObject(std::string rowId, std::vector<std::pair<Language, std::string>> columns)
    : languages(std::move(columns)), id(std::move(rowId)) {
    // Reads the member because columns has been moved from; without an English column clueEng
    // stays empty.
    for (const auto& [language, text] : languages) {
        CluesLang.push_back(text);
        if (language == Language::English) clueEng = IdentifierTransformer::TransformIdentifiers(text);
    }
}

int ClueFromFileObject::PersonIdentifierCount(const std::string& clue) {
    return IdentifierTransformer::PersonIdentifierCount(clue);
}

}  // namespace kinloom
