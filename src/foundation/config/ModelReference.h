#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom::config {

using sdk::liveops::BaseModel;

// The model of class T that a stored record id names: none when the id is empty, unknown, or names a model of
// another class. Resolved on every read.
template <class T>
std::shared_ptr<T> Resolve(const std::string& id) {
    return sdk::liveops::ConfigService::Instance().Models().Get<T>(id);
}

// An absent id array gives an empty array; an id that does not resolve leaves an empty position.
template <class T>
std::vector<std::shared_ptr<T>> ResolveAll(const std::optional<std::vector<std::string>>& ids) {
    std::vector<std::shared_ptr<T>> out;
    if (!ids) return out;
    out.reserve(ids->size());
    for (const auto& id : *ids) out.push_back(Resolve<T>(id));
    return out;
}

// A stored reference to one model, read through Get() each time.
template <class T>
struct ModelRef {
    std::string id;
    std::shared_ptr<T> Get() const { return Resolve<T>(id); }
};

// A stored array of references; Get() gives a new array each time.
template <class T>
struct ModelRefs {
    std::optional<std::vector<std::string>> ids;
    std::vector<std::shared_ptr<T>> Get() const { return ResolveAll<T>(ids); }
};

// Reads a stored id array: absent (or not an array) gives none; entries that are not texts read as "".
std::optional<std::vector<std::string>> ReadIds(const engine::Json& record, std::string_view key);

// Every reference read since the last Clear(), so that a whole configuration can be checked.
struct ReferenceLog {
    struct Entry {
        std::string where;  // "General \"general\".StartCurrencies[1]"
        std::string id;
        std::function<bool(const std::string&)> resolves;
    };
    static std::vector<Entry>& Entries();
    static void Clear() { Entries().clear(); }
    // The references whose id names no model of the right class, as "<where> -> \"<id>\"".
    static std::vector<std::string> Unresolved();
};

// Reads one record's fields leniently: a field of the wrong type keeps its default and logs one error
// naming the model, the record and the field.
class Reader {
public:
    Reader(const engine::Json& record, std::string model, std::string id);

    void Get(const char* key, int& field);
    void Get(const char* key, int64_t& field);
    void Get(const char* key, float& field);
    void Get(const char* key, bool& field);
    void Get(const char* key, std::string& field);
    void Get(const char* key, std::vector<int>& field);
    void Get(const char* key, engine::Color& field);
    void Get(const char* key, sdk::liveops::LocalizedString& field);
    void Get(const char* key, sdk::liveops::AssetReference& field);
    void Get(const char* key, sdk::liveops::ViewAsset& field);
    void Get(const char* key, sdk::liveops::ProductReference& field);
    void Get(const char* key, std::vector<sdk::liveops::ServiceReward>& field);
    // Enumerations are stored as their numbers.
    template <class E>
        requires std::is_enum_v<E>
    void Get(const char* key, E& field) {
        int v = static_cast<int>(field);
        Get(key, v);
        field = static_cast<E>(v);
    }
    template <class T>
    void Get(const char* key, ModelRef<T>& field) {
        Get(key, field.id);
        if (!field.id.empty()) Note(std::string(key), field.id, [](const std::string& id) { return Resolve<T>(id) != nullptr; });
    }
    template <class T>
    void Get(const char* key, ModelRefs<T>& field) {
        field.ids = ReadIdsChecked(key);
        if (!field.ids) return;
        for (size_t i = 0; i < field.ids->size(); ++i)
            Note(std::string(key) + "[" + std::to_string(i) + "]", (*field.ids)[i],
                 [](const std::string& id) { return Resolve<T>(id) != nullptr; });
    }
    // Objects held inside the record (not by reference), each read by `read`.
    template <class T>
    void GetObjects(const char* key, std::vector<T>& field, void (*read)(Reader&, T&)) {
        std::vector<T> values;
        if (!ForEachObject(key, [&](Reader& inner) {
                T value{};
                read(inner, value);
                values.push_back(std::move(value));
            }))
            return;
        field = std::move(values);
    }

    const engine::Json& Record() const { return record_; }

private:
    enum class Shape { Array, Object };
    const engine::Json* Find(const char* key, const char* expected, Shape shape);
    // False when the key is absent or not an array.
    bool ForEachObject(const char* key, const std::function<void(Reader&)>& each);
    // `rightKind`: the value is a number of the kind expected, refused only for its range.
    void WrongType(const char* key, const char* expected, const engine::Json& value, bool rightKind = false);
    std::optional<std::vector<std::string>> ReadIdsChecked(const char* key);
    void Note(std::string field, const std::string& id, std::function<bool(const std::string&)> resolves);

    const engine::Json& record_;
    std::string model_;
    std::string id_;
};

// A visitor of a Fields list that reads each field with a Reader: objects held inside the record (a vector
// of structs with their own Fields) are read one by one.
struct FieldReader {
    Reader& reader;
    template <class F>
    void operator()(const char* key, F& field) const {
        reader.Get(key, field);
    }
    template <class T>
        requires requires(T& t, FieldReader v) { t.Fields(v); }
    void operator()(const char* key, std::vector<T>& field) const {
        reader.GetObjects<T>(key, field, [](Reader& inner, T& value) { value.Fields(FieldReader{inner}); });
    }
};

// The class name of a model without its namespaces ("CostData"), as its log lines name it.
std::string ModelName(const std::type_info& type);

// A configuration model whose fields are listed once, in T's `template <class V> void Fields(V&& v)` as
// v("Key", Field) calls: Load reads Base's fields first, then T's own, each leniently, naming T in its logs.
template <class T, class Base = BaseModel>
struct FieldModel : Base {
    void Load(const engine::Json& record) override {
        Base::Load(record);
        Reader reader(record, ModelName(typeid(T)), this->GetId());
        static_cast<T&>(*this).Fields(FieldReader{reader});
    }
};

}  // namespace kinloom::config
