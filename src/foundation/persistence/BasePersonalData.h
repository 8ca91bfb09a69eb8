#pragma once
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace kinloom {

// A feature's save record: one JSON object in one file of the data folder.
class BasePersonalData {
public:
    virtual ~BasePersonalData() = default;
    virtual std::string FileName() const = 0;
    virtual std::string Serialize() const = 0;
    // Replaces the record's state from a text of Serialize(). Throws on text it cannot take, and then leaves
    // the record as it was (records read everything before they assign).
    virtual void Deserialize(const std::string& value) = 0;

protected:
    // The record's text as a JSON object; throws naming the record and the reason (not JSON, nested too
    // deep, not an object).
    static engine::Json ReadObject(std::string_view value, std::string_view recordName);
};

}  // namespace kinloom
