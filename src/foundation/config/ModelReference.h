#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom::config {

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

// Reads a stored id array: absent (or not an array) gives none; entries that are not texts read as "".
std::optional<std::vector<std::string>> ReadIds(const engine::Json& record, std::string_view key);

}  // namespace kinloom::config
