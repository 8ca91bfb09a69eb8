#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

enum class TagType : int32_t {
    None = 0, Gender = 1, Connection = 2, Age = 3, Order = 4, HasChild = 5, Occupation = 6, Nationality = 7,
    SiblingAge = 8 };
std::string ToString(TagType value);
std::optional<TagType> ParseTagType(std::string_view name);

// A template condition. Matching reads only the value: "Parent" matches the kind Parent wherever it is held,
// and "None" matches the None of any enumeration.
struct Tag {
    TagType tagType = TagType::None;
    std::string value;
    bool IsEqual(std::string_view enumValueName) const { return value == enumValueName; }
    bool operator==(const Tag&) const = default;
};

struct ClueDataEntry {
    // The sentence in clue markup; its first placeholder stands for the relation's first person, the second
    // for the other person.
    std::string clue;
    bool useThisClue = false;
    bool clueWithCondition = false;
    int32_t uniquePersonIdentifiers = 0;
    std::vector<Tag> tags;
    struct MoreData {
        std::vector<std::string> clueLang;
        std::string id;
        bool operator==(const MoreData&) const = default;
    } moreData;

    bool ContainsTag(std::string_view enumValueName) const;
    void GetPersonIdentifiersInClue();
    // The translation table's key of the sentence ("clue." + id); empty without id.
    std::string TranslationKey() const { return moreData.id.empty() ? std::string{} : "clue." + moreData.id; }
    bool operator==(const ClueDataEntry&) const = default;
};

// The clue library: templates that clue selection fills with the persons of a relation.
class ClueDataSO {
public:
    static constexpr const char* kShippedPath = "Clues/ClueLibrary.json";

    std::vector<ClueDataEntry> clues;

    // Reads a library text ({"clues": [...]}). Bad entries are logged and skipped; a text that is not a
    // library gives none.
    static std::optional<ClueDataSO> FromJson(std::string_view text);
    // The same, counting into `skipped` the entries and tags left out, so a tool that writes the library
    // back can refuse rather than lose them.
    static std::optional<ClueDataSO> FromJson(std::string_view text, int& skipped);
    std::string ToJson() const;
    // The library shipped in resources/; an empty one (and a log) when it cannot be read.
    static std::shared_ptr<const ClueDataSO> LoadShipped();
};

}  // namespace kinloom
