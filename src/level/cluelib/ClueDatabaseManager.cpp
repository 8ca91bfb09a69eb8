/*
 * Imports a clue table into the clue library and, separately, sorts out sentences whose pattern
 * repeats. An import takes two calls in order: ParseTextFileClueToClueFileObject fills
 * cluesFromFile, then ParseClueFromFileObjectToClueDataSO turns those rows into entries appended
 * to clueDataSO. The duplicate reports do not touch the library: each passes a small visitor to
 * cluetable::Walk, collects lines in its callbacks and writes them out once the walk is over.
 */
#include "level/cluelib/ClueDatabaseManager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/Log.h"
#include "level/cluelib/ClueTableText.h"
#include "level/cluelib/IdentifierTransformer.h"

namespace kinloom {
namespace {

// Tries the values 0 to kLanguageCount - 1, so Language has to stay numbered without gaps.
std::optional<Language> LanguageIgnoringCase(std::string_view name) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values, which bytes of non-ASCII text can be.
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(name);
    for (int i = 0; i < kLanguageCount; ++i)
        if (lower(LanguageName(static_cast<Language>(i))) == wanted) return static_cast<Language>(i);
    return std::nullopt;
}

constexpr const char* kMoreThanTwo = "--- more then 2 placeholders ---";

}  // namespace

std::optional<std::vector<ClueFromFileObject>> ClueDatabaseManager::ParseCluesFromFileToObjects() {
    if (!textAssetInput) {
        engine::Log::Error("Clues", "TextAsset load failed.");
        return std::nullopt;
    }
    const std::vector<std::string> lines = cluetable::SplitLines(*textAssetInput);
    const std::vector<std::string> header = cluetable::SplitFields(lines.front());
    std::vector<Language> columns;
    // Field 0 is the id column, so columns[i - 1] belongs to field i. An unknown name stops the
    // import, because leaving it out would shift the languages of the columns after it.
    for (size_t i = 1; i < header.size(); ++i) {
        auto language = LanguageIgnoringCase(header[i]);
        if (!language) {
            engine::Log::Error("Clues", "The clue table's column \"" + header[i] + "\" is not a language; nothing imported");
            return std::nullopt;
        }
        columns.push_back(*language);
    }
    // An entry's main sentence is taken from the English column alone, so a table without it would
    // give entries with no sentence.
    if (std::find(columns.begin(), columns.end(), Language::English) == columns.end()) {
        engine::Log::Error("Clues", "The clue table has no English column; nothing imported");
        return std::nullopt;
    }

    // Cleared only once the header is accepted; a rejected table leaves the ids of the previous
    // parse in place.
    ids.clear();
    // The map sorts by id, so this list keeps the order in which the ids first appear. Rows a, b,
    // a give a then b, with a holding the third row's texts, while the member ids records a, b, a.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::pair<Language, std::string>>> rows;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = cluetable::SplitFields(lines[i]);
        if (fields.size() < 2) continue;
        std::vector<std::pair<Language, std::string>> texts;
        // Bounded by both the row and the header: with two language columns, a row of five fields
        // gives two texts and a row of two fields gives one.
        for (size_t f = 1; f < fields.size() && f - 1 < columns.size(); ++f) texts.emplace_back(columns[f - 1], fields[f]);
        ids.push_back(fields[0]);
        auto [it, fresh] = rows.insert_or_assign(fields[0], std::move(texts));
        if (fresh) order.push_back(fields[0]);
        else engine::Log::Warning("Clues", "The clue table repeats the id \"" + fields[0] + "\"; its later row is kept");
    }
    std::vector<ClueFromFileObject> parsed;
    for (const std::string& id : order) parsed.emplace_back(id, rows[id]);
    return parsed;
}

bool ClueDatabaseManager::ParseTextFileClueToClueFileObject() {
    auto parsed = ParseCluesFromFileToObjects();
    if (!parsed) return false;
    // Assigned only on success, so a failed parse keeps the earlier rows.
    cluesFromFile = std::move(*parsed);
    return true;
}

void ClueDatabaseManager::ParseClueFromFileObjectToClueDataSO() {
    // Appends without looking for ids the library already holds, so a second call adds the same
    // rows again.
    for (const ClueFromFileObject& clue : cluesFromFile) AddEntryInClueDataSO(clue);
}

void ClueDatabaseManager::AddEntryInClueDataSO(const ClueFromFileObject& clue) {
    if (!clueDataSO) {
        engine::Log::Error("Clues", "ClueDataSO is not assigned!");
        return;
    }
    ClueDataEntry entry;
    entry.clue = clue.clueEng;
    entry.moreData.clueLang = clue.CluesLang;
    entry.moreData.id = clue.Id();
    // Counts placeholders in entry.clue, so it has to follow the assignment of the sentence.
    entry.GetPersonIdentifiersInClue();
    clueDataSO->clues.push_back(std::move(entry));
}

void ClueDatabaseManager::RemoveDuplicates() {
    if (textAssetInput) ManageDuplicateClues(*textAssetInput);
}

void ClueDatabaseManager::ManageDuplicateClues(std::string_view textAsset) {
    struct Report : cluetable::PatternWalk {
        std::vector<std::string> report, atMostTwo, moreThanTwo;
        void Header(const std::string&) override {}
        void Single(const std::string&) override {}
        void First(const std::string&, const std::vector<std::string>&, const std::string&) override {}
        void Repeat(const std::string& line, const std::string& pattern) override {
            // A pattern with at most two placeholders is reported on its first repeat only, since
            // later ones find it in atMostTwo. One with more goes to the other list, so each of
            // its repeats is reported.
            if (std::find(atMostTwo.begin(), atMostTwo.end(), pattern) == atMostTwo.end()) {
                engine::Log::Error("Clues", "double: patern:" + pattern + " count:0");
                report.push_back(line);
            }
            (ContainsPersonIdentifierCount(pattern, 2) ? moreThanTwo : atMostTwo).push_back(pattern);
        }
    } walk;
    cluetable::Walk(textAsset, walk);
    WriteToFile(walk.report, "ProcesedCluesDuplicates_2.txt");
}

bool ClueDatabaseManager::ContainsPersonIdentifierCount(std::string_view clue, int count) {
    // The limit itself does not count: with count 2, two placeholders give false and three give
    // true.
    return IdentifierTransformer::PersonIdentifierCount(clue) > count;
}

int ClueDatabaseManager::UniquePersonIdentifierCount(std::string_view clue) {
    return IdentifierTransformer::UniquePersonIdentifierCount(clue);
}

bool ClueDatabaseManager::WriteToFile(const std::vector<std::string>& lines, std::string_view fileName) const {
    return cluetable::WriteLines(lines, dataFolder / "TextData" / fileName, fileName);
}

void DuplicateCluesRemover::RemoveDuplicates() {
    if (mainText) RemoveDuplicateClues(*mainText);
}

void DuplicateCluesRemover::RemoveDuplicateClues(std::string_view textAsset) {
    struct Filter : cluetable::PatternWalk {
        bool twoFieldsOnly = true;
        std::vector<std::string> kept, deleted, patterns, atMostTwo, moreThanTwo;
        void Header(const std::string& line) override { kept.push_back(line); }
        void Single(const std::string& line) override { kept.push_back(line); }
        void First(const std::string& line, const std::vector<std::string>& fields, const std::string& pattern) override {
            patterns.push_back(pattern);
            // The short form keeps the id and the first sentence column and needs at least two
            // fields. Header and Single lines are kept whole in either mode.
            kept.push_back(twoFieldsOnly ? fields[0] + "\t" + fields[1] : line);
        }
        void Repeat(const std::string& line, const std::string& pattern) override {
            deleted.push_back(line);
            (ClueDatabaseManager::ContainsMoreThanTwoPlaceholders(pattern) ? moreThanTwo : atMostTwo).push_back(pattern);
        }
    } walk;
    // A local struct has no access to the members of the enclosing object, so the option is copied
    // in before the walk starts.
    walk.twoFieldsOnly = removeOtherLanguages;
    cluetable::Walk(textAsset, walk);
    std::vector<std::string> duplicates = walk.atMostTwo;
    // Divides the patterns with at most two placeholders from those with more, and is written even
    // when either group is empty.
    duplicates.push_back(kMoreThanTwo);
    duplicates.insert(duplicates.end(), walk.moreThanTwo.begin(), walk.moreThanTwo.end());
    WriteToFile(walk.kept, "FilteredClues.txt");
    WriteToFile(walk.deleted, "DeletedClues.txt");
    WriteToFile(walk.patterns, "ProcesedClues.txt");
    WriteToFile(duplicates, "ProcesedCluesDuplicates.txt");
}

bool DuplicateCluesRemover::WriteToFile(const std::vector<std::string>& lines, std::string_view fileName) const {
    // Writes straight into dataFolder, whereas ClueDatabaseManager::WriteToFile goes to its
    // TextData subfolder.
    return cluetable::WriteLines(lines, dataFolder / fileName, fileName);
}

}  // namespace kinloom
