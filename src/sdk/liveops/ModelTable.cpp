/*
 * Turns the configuration document into typed models and finds them by id. SetDocument comes
 * first, then one Register per model class, which parses the records under that name and adds them
 * to one table shared by all classes. Bad records are logged and left out, so one mistake does not
 * stop the rest.
 */
#include "sdk/liveops/ModelTable.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace sdk::liveops {
using engine::Json;

ModelTable::ModelTable() : document_(std::make_unique<Json>(Json::object())) {}
ModelTable::~ModelTable() = default;

void ModelTable::SetDocument(Json document) {
    *document_ = document.is_object() ? std::move(document) : Json::object();
    // The old models leave the table with their document; a caller that still holds one keeps it
    // alive.
    byId_.clear();
}

const Json& ModelTable::Document() const { return *document_; }
void ModelTable::Clear() { byId_.clear(); }

std::shared_ptr<BaseModel> ModelTable::Find(std::string_view id) const {
    if (id.empty()) return nullptr;
    auto it = byId_.find(std::string(id));
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<BaseModel>> ModelTable::RegisterRecords(std::string_view modelName,
                                                                    const std::function<std::shared_ptr<BaseModel>()>& make) {
    std::vector<std::shared_ptr<BaseModel>> out;
    const Json& records = engine::json::GetArray(engine::json::GetObject(*document_, "models"), modelName);
    for (size_t i = 0; i < records.size(); ++i) {
        const Json& record = records[i];
        std::string where = std::string(modelName) + "[" + std::to_string(i) + "]";
        if (!record.is_object()) {
            engine::Log::Error("LiveOps", "Config " + where + " error: not an object; skipped");
            continue;
        }
        std::string id = engine::json::GetString(record, "id");
        if (id.empty()) {
            engine::Log::Error("LiveOps", "Config " + where + " error: no \"id\"; skipped");
            continue;
        }
        // Ids are shared across model names, so the first one registered wins and the order of
        // Register calls matters. Registering one name twice without Clear returns an empty list.
        if (byId_.count(id)) {
            engine::Log::Error("LiveOps", "Config " + where + " error: id \"" + id + "\" used twice; skipped");
            continue;
        }
        auto model = make();
        // Set before Load, so that a model can use GetId() while it reads.
        model->id_ = id;
        try {
            model->Load(record);
        } catch (const std::exception& e) {
            // Lenient readers should not throw; if one does, the record keeps what it read.
            engine::Log::Error("LiveOps", "Config " + std::string(modelName) + " \"" + id + "\" error: " + e.what());
        }
        byId_.emplace(id, model);
        out.push_back(std::move(model));
    }
    return out;
}

}  // namespace sdk::liveops
