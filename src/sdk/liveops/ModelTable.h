#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Json.h"

namespace sdk::liveops {

// The base of every configuration model: a record with an id unique in the whole configuration.
class BaseModel {
public:
    virtual ~BaseModel() = default;
    const std::string& GetId() const { return id_; }
    // Fills the model's fields from its record. Reads are lenient (a bad field keeps its default).
    virtual void Load(const engine::Json& record) {}

private:
    friend class ModelTable;
    std::string id_;
};

// The service's table of loaded models by record id. The configuration document is an object
// {"models": {"<ModelName>": [{"id": "...", ...fields}, ...], ...}}; registering a model class parses the records
// listed under its name.
class ModelTable {
public:
    ModelTable();
    ~ModelTable();

    // Replaces the document; the table is emptied (register again). Taken by value so that a parsed document
    // is moved in, not copied.
    void SetDocument(engine::Json document);
    const engine::Json& Document() const;
    void Clear();

    template <class T>
    std::vector<std::shared_ptr<T>> Register(std::string_view modelName) {
        std::vector<std::shared_ptr<T>> typed;
        for (auto& m : RegisterRecords(modelName, [] { return std::make_shared<T>(); }))
            typed.push_back(std::static_pointer_cast<T>(m));
        return typed;
    }

    // The model of class T with that id; nothing when the id is empty, unknown, or names another model.
    template <class T>
    std::shared_ptr<T> Get(std::string_view id) const {
        return std::dynamic_pointer_cast<T>(Find(id));
    }
    std::shared_ptr<BaseModel> Find(std::string_view id) const;
    size_t Size() const { return byId_.size(); }

private:
    std::vector<std::shared_ptr<BaseModel>> RegisterRecords(std::string_view modelName,
                                                            const std::function<std::shared_ptr<BaseModel>()>& make);
    std::unique_ptr<engine::Json> document_;
    std::unordered_map<std::string, std::shared_ptr<BaseModel>> byId_;
};

}  // namespace sdk::liveops
