#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// The level records: the text form of one level's structure. Every scalar is a JSON string in the text; an
// absent key leaves its field empty, which the build reads as "not given".
struct PersonData {
    std::string id;
    // A portrait name in level texts, an occupation name in generator output; empty keeps the factory's.
    std::string sprite;
    std::string name;
    std::string assign;
    std::vector<std::string> activeEnabledSublevels;
    bool operator==(const PersonData&) const = default;
};

struct FamilyData {
    std::string id;
    std::vector<std::string> parents;
    std::vector<std::string> children;
    bool operator==(const FamilyData&) const = default;
};

struct ClueData {
    std::string id;
    std::string clue;
    std::string complete;
    std::string translationId;
    std::vector<std::string> unlock;
    bool operator==(const ClueData&) const = default;
};

struct SublevelData {
    std::string id;
    std::vector<FamilyData> families;
    std::vector<ClueData> clues;
    // The sublevel's raw clue markup: clue + " " + complete + "\n" per clue, in order.
    std::string RawClueMarkup() const;
    bool operator==(const SublevelData&) const = default;
};

struct LevelData {
    std::vector<PersonData> personData;
    std::vector<SublevelData> sublevels;

    // Reads a level text. A text that is not JSON or has a value of the wrong type gives nothing, with the
    // reason (naming the field) in `error`; keys it does not know are ignored.
    static std::optional<LevelData> FromJson(std::string_view text, std::string* error = nullptr);
    std::string ToJson(bool pretty = false) const;
    // The first record for that id, or none.
    const PersonData* FindPerson(std::string_view id) const;
    bool operator==(const LevelData&) const = default;
};

// An id with a capital "M" anywhere is a man's ("FM2" too).
bool IsMalePersonId(std::string_view id);

// FromJson for a level of a configuration record: a failure is logged with the record's name and the field.
std::optional<LevelData> ParseLevelRecord(std::string_view text, std::string_view recordName);

}  // namespace kinloom
