/*
 * Converts level records between JSON text and plain structs. Reading goes down through small
 * helpers that carry the path of the current field; the first value of a wrong kind throws a
 * FieldError, which FromJson catches and turns into an error text and an empty result. Missing and
 * null fields are accepted and leave the struct's defaults, so passing here says only that the
 * kinds are right, not that the level can be built. Writing uses the same keys as reading.
 */
#include "level/build/LevelData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/Json.h"
#include "engine/Log.h"

namespace kinloom {
using engine::Json;

namespace {

// Thrown inside this file only, with the path of the field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives messages such as "personData[2].name: expected a string, found number".
[[noreturn]] void Fail(const std::string& path, const char* expected, const Json& v) {
    throw FieldError(path + ": expected " + expected + ", found " + v.type_name());
}

// A null value counts as missing, so callers see one case for both. A parent that is not an object
// fails here, which is how a stray number in a list of records is caught.
const Json* Member(const Json& object, const char* key, const std::string& path) {
    if (!object.is_object()) Fail(path, "an object", object);
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void ReadString(const Json& object, const char* key, std::string& out, const std::string& path) {
    const Json* v = Member(object, key, path);
    if (!v) return;
    if (!v->is_string()) Fail(path + "." + key, "a string", *v);
    out = v->get<std::string>();
}

// Null is accepted for the whole field but not for an element: ["A", null] fails with the index
// [1]. Values are appended, so out should come in empty.
void ReadStrings(const Json& object, const char* key, std::vector<std::string>& out, const std::string& path) {
    const Json* v = Member(object, key, path);
    if (!v) return;
    const std::string here = path + "." + key;
    if (!v->is_array()) Fail(here, "an array of strings", *v);
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& e = (*v)[i];
        if (!e.is_string()) Fail(here + "[" + std::to_string(i) + "]", "a string", e);
        out.push_back(e.get<std::string>());
    }
}

// Calls read once per element with a fresh item and the element's path, such as "sublevels[0]".
// The root passes an empty path, and the test for it keeps a leading dot out of the message.
template <class T, class F>
void ReadList(const Json& object, const char* key, std::vector<T>& out, const std::string& path, F read) {
    const Json* v = Member(object, key, path);
    if (!v) return;
    const std::string here = path.empty() ? key : path + "." + key;
    if (!v->is_array()) Fail(here, "an array", *v);
    for (size_t i = 0; i < v->size(); ++i) {
        T item;
        read((*v)[i], item, here + "[" + std::to_string(i) + "]");
        out.push_back(std::move(item));
    }
}

Json Strings(const std::vector<std::string>& v) { return Json(v); }

}  // namespace

// One line per clue: the clue text, a space, the complete text and a line break. With an empty
// complete text the space remains at the end of the line.
std::string SublevelData::RawClueMarkup() const {
    std::string markup;
    for (const auto& c : clues) markup += c.clue + " " + c.complete + "\n";
    return markup;
}

std::optional<LevelData> LevelData::FromJson(std::string_view text, std::string* error) {
    std::string parseError;
    auto root = engine::json::Parse(text, &parseError);
    if (!root) {
        if (error) *error = "not valid JSON: " + parseError;
        return std::nullopt;
    }
    try {
        LevelData level;
        // Checked here because the root's path is empty and Member would report it without a name.
        if (!root->is_object()) Fail("the level", "an object", *root);
        ReadList(*root, "personData", level.personData, "", [](const Json& j, PersonData& p, const std::string& at) {
            ReadString(j, "id", p.id, at);
            ReadString(j, "sprite", p.sprite, at);
            ReadString(j, "name", p.name, at);
            ReadString(j, "assign", p.assign, at);
            ReadStrings(j, "activeEnabledSublevels", p.activeEnabledSublevels, at);
        });
        ReadList(*root, "sublevels", level.sublevels, "", [](const Json& j, SublevelData& s, const std::string& at) {
            ReadString(j, "id", s.id, at);
            // Once the id is read, it joins the path, so an error deeper down reads like:
            // sublevels[0] "S1".clues[2].clue: expected a string. An error in the id itself can
            // show only the index.
            const std::string here = s.id.empty() ? at : at + " \"" + s.id + "\"";
            ReadList(j, "families", s.families, here, [](const Json& f, FamilyData& fam, const std::string& fat) {
                ReadString(f, "id", fam.id, fat);
                ReadStrings(f, "parents", fam.parents, fat);
                ReadStrings(f, "children", fam.children, fat);
            });
            ReadList(j, "clues", s.clues, here, [](const Json& c, ClueData& clue, const std::string& cat) {
                ReadString(c, "id", clue.id, cat);
                ReadString(c, "clue", clue.clue, cat);
                ReadString(c, "complete", clue.complete, cat);
                ReadString(c, "translationId", clue.translationId, cat);
                ReadStrings(c, "unlock", clue.unlock, cat);
            });
        });
        return level;
    } catch (const FieldError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Writes each field even when it is empty, so the text has "" and [] where the record read may
// have had no field at all.
std::string LevelData::ToJson(bool pretty) const {
    Json people = Json::array();
    for (const auto& p : personData)
        people.push_back({{"id", p.id},
                          {"sprite", p.sprite},
                          {"name", p.name},
                          {"assign", p.assign},
                          {"activeEnabledSublevels", Strings(p.activeEnabledSublevels)}});
    Json subs = Json::array();
    for (const auto& s : sublevels) {
        Json families = Json::array(), clues = Json::array();
        for (const auto& f : s.families)
            families.push_back({{"id", f.id}, {"parents", Strings(f.parents)}, {"children", Strings(f.children)}});
        for (const auto& c : s.clues)
            clues.push_back({{"id", c.id},
                             {"clue", c.clue},
                             {"complete", c.complete},
                             {"translationId", c.translationId},
                             {"unlock", Strings(c.unlock)}});
        subs.push_back({{"id", s.id}, {"families", families}, {"clues", clues}});
    }
    Json root = {{"personData", people}, {"sublevels", subs}};
    return engine::json::Dump(root, pretty ? 4 : -1);
}

// With duplicate ids the first entry wins. The pointer leads into personData and is valid only
// while that vector is neither changed nor destroyed.
const PersonData* LevelData::FindPerson(std::string_view id) const {
    for (const auto& p : personData)
        if (p.id == id) return &p;
    return nullptr;
}

// An uppercase M anywhere in the id counts: "M1" and "1M" are male, while "m1", "F2" and an empty
// id are not.
bool IsMalePersonId(std::string_view id) { return id.find('M') != std::string_view::npos; }

// Logs the failure under the record's name and returns the empty result, so the caller need not
// report it again.
std::optional<LevelData> ParseLevelRecord(std::string_view text, std::string_view recordName) {
    std::string error;
    auto level = LevelData::FromJson(text, &error);
    if (!level) engine::Log::Error("Level", "Level record \"" + std::string(recordName) + "\": " + error);
    return level;
}

}  // namespace kinloom
