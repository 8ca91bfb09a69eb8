/*
 * Turns a record's text into a JSON object, reporting a syntax error or a non-object top level as
 * a std::runtime_error that starts with the record's name.
 */
#include "foundation/persistence/BasePersonalData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kinloom {

engine::Json BasePersonalData::ReadObject(std::string_view value, std::string_view recordName) {
    std::string error;
    auto j = engine::json::Parse(value, &error);
    if (!j) throw std::runtime_error(std::string(recordName) + ": the record is not JSON: " + error);
    if (!j->is_object()) throw std::runtime_error(std::string(recordName) + ": the record is not an object");
    // Moved out of the holder, so the tree is not copied.
    return std::move(*j);
}

}  // namespace kinloom
