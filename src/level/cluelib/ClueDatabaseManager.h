#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/cluelib/ClueDataSO.h"
#include "level/cluelib/ClueFromFileObject.h"

namespace kinloom {

// Imports a tab-separated clue table into the clue library and reports its duplicate sentences. The header
// names the language of each column (English required); every further row is an id and its sentences.
class ClueDatabaseManager {
public:
    std::optional<std::string> textAssetInput;
    bool removeOtherLanguages = true;
    std::vector<ClueFromFileObject> cluesFromFile;
    std::vector<std::string> ids;
    ClueDataSO* clueDataSO = nullptr;
    // The project's data folder: reports go to its "TextData".
    std::filesystem::path dataFolder;

    // The rows by id (a repeated id keeps its later row, logged); none when there is no table or its header
    // is not usable (logged).
    std::optional<std::vector<ClueFromFileObject>> ParseCluesFromFileToObjects();
    // Parses into cluesFromFile; false when nothing could be parsed.
    bool ParseTextFileClueToClueFileObject();
    void ParseClueFromFileObjectToClueDataSO();
    // Appended disabled and untagged: an author tags and enables it.
    void AddEntryInClueDataSO(const ClueFromFileObject& clue);

    void RemoveDuplicates();
    // Reports repeated sentence patterns into TextData/ProcesedCluesDuplicates_2.txt.
    void ManageDuplicateClues(std::string_view textAsset);

    // More than `count` placeholders.
    static bool ContainsPersonIdentifierCount(std::string_view clue, int count);
    static bool ContainsMoreThanTwoPlaceholders(std::string_view clue) { return ContainsPersonIdentifierCount(clue, 2); }
    static int UniquePersonIdentifierCount(std::string_view clue);
    bool WriteToFile(const std::vector<std::string>& lines, std::string_view fileName) const;
};

// Writes a table without its repeated sentence patterns, with reports of what it dropped, into the data
// folder: FilteredClues.txt, DeletedClues.txt, ProcesedClues.txt, ProcesedCluesDuplicates.txt.
class DuplicateCluesRemover {
public:
    std::optional<std::string> mainText;
    bool removeOtherLanguages = true;
    std::filesystem::path dataFolder;

    void RemoveDuplicates();
    void RemoveDuplicateClues(std::string_view textAsset);
    bool WriteToFile(const std::vector<std::string>& lines, std::string_view fileName) const;
};

}  // namespace kinloom
