#include "foundation/config/ModelReference.h"

#include <nlohmann/json.hpp>

namespace kinloom::config {

std::optional<std::vector<std::string>> ReadIds(const engine::Json& record, std::string_view key) {
    if (!engine::json::Has(record, key)) return std::nullopt;
    const engine::Json& array = engine::json::GetArray(record, key);
    if (!record.find(key)->is_array()) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(array.size());
    for (const auto& v : array) ids.push_back(engine::json::AsString(v, "", key));
    return ids;
}

}  // namespace kinloom::config
