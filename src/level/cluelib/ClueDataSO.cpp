/*
 * Converts the clue library between JSON text and ClueDataEntry values. LoadShipped hands the
 * resource text to FromJson, which checks the outer shape first and then takes entries one at a
 * time, so a bad one costs only itself. ToJson writes the keys that FromJson reads, with tag types
 * as names from the table that ParseTagType searches. Entries keep their order both ways;
 * ClueManager refers to them by position.
 */
#include "level/cluelib/ClueDataSO.h"

#include <nlohmann/json.hpp>

#include <array>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/cluelib/IdentifierTransformer.h"

namespace kinloom {
namespace {

// Indexed by the numeric value of TagType, so the order here must match the enum. ToJson writes
// these names, so changing one makes ParseTagType turn down texts saved with the old name.
constexpr std::array<std::string_view, 9> kTagTypeNames{"None",     "Gender",     "Connection",  "Age",       "Order",
                                                        "HasChild", "Occupation", "Nationality", "SiblingAge"};

std::optional<Tag> ReadTag(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    Tag tag;
    // The type by name or by number; absent means None.
    if (auto it = j.find("tagType"); it != j.end()) {
        // A number is range-checked before the cast: 4 gives Order, while 9 is not taken as a
        // type. A type that is present but not understood rejects the whole tag rather than
        // reading as None.
        auto number = engine::json::TryInt(*it);
        auto name = engine::json::TryString(*it);
        if (number && *number >= 0 && *number < static_cast<int>(kTagTypeNames.size()))
            tag.tagType = static_cast<TagType>(*number);
        else if (auto parsed = name ? ParseTagType(*name) : std::nullopt)
            tag.tagType = *parsed;
        else
            return std::nullopt;
    }
    tag.value = engine::json::GetString(j, "value");
    return tag;
}

}  // namespace

std::string ToString(TagType value) {
    // A negative value becomes a huge size_t, so this one comparison covers both ends of the
    // table. A value outside it is returned as its digits.
    const auto i = static_cast<size_t>(value);
    return i < kTagTypeNames.size() ? std::string(kTagTypeNames[i]) : std::to_string(static_cast<int32_t>(value));
}

std::optional<TagType> ParseTagType(std::string_view name) {
    for (size_t i = 0; i < kTagTypeNames.size(); ++i)
        if (kTagTypeNames[i] == name) return static_cast<TagType>(i);
    return std::nullopt;
}

bool ClueDataEntry::ContainsTag(std::string_view enumValueName) const {
    for (const Tag& tag : tags)
        if (tag.IsEqual(enumValueName)) return true;
    return false;
}

// Stores a count taken from the current sentence, so it must be called again after clue changes.
void ClueDataEntry::GetPersonIdentifiersInClue() {
    uniquePersonIdentifiers = IdentifierTransformer::UniquePersonIdentifierCount(clue);
}

std::optional<ClueDataSO> ClueDataSO::FromJson(std::string_view text) {
    int skipped = 0;
    return FromJson(text, skipped);
}

std::optional<ClueDataSO> ClueDataSO::FromJson(std::string_view text, int& skipped) {
    skipped = 0;
    std::string error;
    auto root = engine::json::Parse(text, &error);
    if (!root || !root->is_object() || !engine::json::Has(*root, "clues")) {
        engine::Log::Error("Clues", "Not a clue library: " + (error.empty() ? std::string("no \"clues\" list") : error));
        return std::nullopt;
    }
    ClueDataSO library;
    const engine::Json& list = engine::json::GetArray(*root, "clues");
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& e = list[i];
        // The contains test comes before the lookup because nlohmann's operator[] on a const
        // object requires the key to exist.
        auto clue = e.is_object() && e.contains("clue") ? engine::json::TryString(e["clue"]) : std::nullopt;
        if (!clue) {
            engine::Log::Error("Clues", "Clue library entry " + std::to_string(i) + " has no sentence; skipped");
            ++skipped;
            continue;
        }
        ClueDataEntry entry;
        entry.clue = *clue;
        entry.useThisClue = engine::json::GetBool(e, "useThisClue");
        entry.clueWithCondition = engine::json::GetBool(e, "clueWithCondition");
        entry.uniquePersonIdentifiers = engine::json::GetInt(e, "uniquePersonIdentifiers");
        for (const engine::Json& t : engine::json::GetArray(e, "tags")) {
            // A bad tag is dropped but its entry stays: with three tags, one of them bad, the
            // entry keeps two and skipped grows by one.
            if (auto tag = ReadTag(t)) entry.tags.push_back(*tag);
            else {
                engine::Log::Error("Clues", "Clue library entry " + std::to_string(i) + " has a bad tag; skipped");
                ++skipped;
            }
        }
        const engine::Json& more = engine::json::GetObject(e, "moreData");
        for (const engine::Json& s : engine::json::GetArray(more, "clueLang"))
            entry.moreData.clueLang.push_back(engine::json::AsString(s, "", "clueLang"));
        entry.moreData.id = engine::json::GetString(more, "id");
        library.clues.push_back(std::move(entry));
    }
    return library;
}

std::string ClueDataSO::ToJson() const {
    // Created as an array so that a library without entries is written as an empty list; a default
    // Json would be null.
    engine::Json list = engine::Json::array();
    for (const ClueDataEntry& e : clues) {
        engine::Json tags = engine::Json::array();
        for (const Tag& t : e.tags) tags.push_back({{"tagType", ToString(t.tagType)}, {"value", t.value}});
        list.push_back({{"clue", e.clue},
                        {"useThisClue", e.useThisClue},
                        {"clueWithCondition", e.clueWithCondition},
                        {"uniquePersonIdentifiers", e.uniquePersonIdentifiers},
                        {"tags", tags},
                        {"moreData", {{"clueLang", e.moreData.clueLang}, {"id", e.moreData.id}}}});
    }
    return engine::json::Dump(engine::Json{{"clues", list}}, 1) + "\n";
}

std::shared_ptr<const ClueDataSO> ClueDataSO::LoadShipped() {
    auto text = engine::Resources::LoadText(kShippedPath);
    std::optional<ClueDataSO> library = text ? FromJson(*text) : std::nullopt;
    if (!library) {
        engine::Log::Error("Clues", std::string("The clue library ") + kShippedPath +
                                        " could not be read; every clue uses the built-in sentence");
        // Callers get an empty library instead of null, whether the resource was missing or its
        // text was no library.
        return std::make_shared<const ClueDataSO>();
    }
    return std::make_shared<const ClueDataSO>(std::move(*library));
}

}  // namespace kinloom
