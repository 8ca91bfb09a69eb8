#include "foundation/config/ModelReference.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Log.h"
#include "engine/TypeName.h"

namespace kinloom::config {
using engine::Json;
namespace json = engine::json;

std::optional<std::vector<std::string>> ReadIds(const Json& record, std::string_view key) {
    if (!json::Has(record, key)) return std::nullopt;
    const Json& array = json::GetArray(record, key);
    if (!record.find(key)->is_array()) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(array.size());
    for (const auto& v : array) ids.push_back(json::AsString(v, "", key));
    return ids;
}

std::vector<ReferenceLog::Entry>& ReferenceLog::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::string> ReferenceLog::Unresolved() {
    std::vector<std::string> out;
    for (const auto& e : Entries())
        if (!e.resolves(e.id)) out.push_back(e.where + " -> \"" + e.id + "\"");
    return out;
}

std::string ModelName(const std::type_info& type) {
    std::string name = engine::TypeName(type);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Reader::Reader(const Json& record, std::string model, std::string id)
    : record_(record), model_(std::move(model)), id_(std::move(id)) {}

void Reader::WrongType(const char* key, const char* expected, const Json& value, bool rightKind) {
    std::string found = rightKind           ? json::Dump(value) + ", out of range"
                        : value.is_number() ? "number " + json::Dump(value)
                                            : std::string(value.type_name());
    engine::Log::Error("Config", model_ + " \"" + id_ + "\": field " + key + " should be " + expected + ", found " +
                                     found + "; the default is kept");
}

const Json* Reader::Find(const char* key, const char* expected, Shape shape) {
    if (!record_.is_object()) return nullptr;
    auto it = record_.find(key);
    if (it == record_.end() || it->is_null()) return nullptr;
    if (shape == Shape::Array ? !it->is_array() : !it->is_object()) {
        WrongType(key, expected, *it);
        return nullptr;
    }
    return &*it;
}

namespace {
// An integer field refuses a whole number only for its range; 3.5 is of the wrong kind.
bool IsWhole(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    return d == std::trunc(d);
}

template <class T, class Try>
void Scalar(const Json& record, const char* key, T& field, Try tryGet, const std::function<void(const Json&)>& wrong) {
    if (!record.is_object()) return;
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return;
    if (auto v = tryGet(*it)) field = static_cast<T>(*v);
    else wrong(*it);
}
}  // namespace

void Reader::Get(const char* key, int& field) {
    Scalar(record_, key, field, json::TryInt, [&](const Json& v) { WrongType(key, "an integer", v, IsWhole(v)); });
}
void Reader::Get(const char* key, int64_t& field) {
    Scalar(record_, key, field, json::TryInt64, [&](const Json& v) { WrongType(key, "an integer", v, IsWhole(v)); });
}
void Reader::Get(const char* key, float& field) {
    Scalar(record_, key, field, json::TryFloat, [&](const Json& v) { WrongType(key, "a number", v, v.is_number()); });
}
void Reader::Get(const char* key, bool& field) {
    Scalar(record_, key, field, json::TryBool, [&](const Json& v) { WrongType(key, "a flag", v); });
}
void Reader::Get(const char* key, std::string& field) {
    Scalar(record_, key, field, json::TryString, [&](const Json& v) { WrongType(key, "a text", v); });
}
void Reader::Get(const char* key, sdk::liveops::LocalizedString& field) { Get(key, field.key); }
void Reader::Get(const char* key, sdk::liveops::AssetReference& field) { Get(key, field.key); }
void Reader::Get(const char* key, sdk::liveops::ViewAsset& field) { Get(key, field.name); }
void Reader::Get(const char* key, sdk::liveops::ProductReference& field) { Get(key, field.productId); }

void Reader::Get(const char* key, std::vector<int>& field) {
    const Json* list = Find(key, "an array of integers", Shape::Array);
    if (!list) return;
    std::vector<int> values;
    for (const auto& v : *list) {
        auto i = json::TryInt(v);
        if (!i) return WrongType(key, "an array of integers", v, IsWhole(v));
        values.push_back(*i);
    }
    field = std::move(values);
}

void Reader::Get(const char* key, engine::Color& field) {
    const Json* c = Find(key, "a colour {r, g, b, a}", Shape::Object);
    if (!c) return;
    Reader inner(*c, model_, id_ + "." + key);
    inner.Get("r", field.r);
    inner.Get("g", field.g);
    inner.Get("b", field.b);
    inner.Get("a", field.a);
}

void Reader::Get(const char* key, std::vector<sdk::liveops::ServiceReward>& field) {
    const Json* list = Find(key, "an array of rewards", Shape::Array);
    if (!list) return;
    field.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        sdk::liveops::ServiceReward reward;
        Reader entry((*list)[i], model_, id_ + "." + key + "[" + std::to_string(i) + "]");
        const Json* items = entry.Find("Items", "an array of items", Shape::Array);
        if (items)
            for (size_t k = 0; k < items->size(); ++k) {
                Reader item((*items)[k], model_, id_ + "." + key + "[" + std::to_string(i) + "].Items");
                sdk::liveops::ServiceReward::Entry e;
                item.Get("ItemId", e.itemId);
                item.Get("Count", e.count);
                reward.items.push_back(e);
            }
        field.push_back(std::move(reward));
    }
}

bool Reader::ForEachObject(const char* key, const std::function<void(Reader&)>& each) {
    const Json* list = Find(key, "an array", Shape::Array);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        Reader inner((*list)[i], model_, id_ + "." + key + "[" + std::to_string(i) + "]");
        each(inner);
    }
    return true;
}

std::optional<std::vector<std::string>> Reader::ReadIdsChecked(const char* key) {
    const Json* list = Find(key, "an array of record ids", Shape::Array);
    if (!list) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& v : *list) {
        auto s = json::TryString(v);
        if (!s) WrongType(key, "an array of record ids", *list);
        ids.push_back(s ? *s : std::string());
    }
    return ids;
}

void Reader::Note(std::string field, const std::string& id, std::function<bool(const std::string&)> resolves) {
    ReferenceLog::Entries().push_back({model_ + " \"" + id_ + "\"." + field, id, std::move(resolves)});
}

}  // namespace kinloom::config
