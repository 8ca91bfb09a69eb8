#pragma once
#include <string>

#include "engine/Json.h"

namespace kinloom {

// A section of the cloud save document.
class ICloudSaveClient {
public:
    virtual ~ICloudSaveClient() = default;
    virtual std::string CloudSaveKey() const = 0;
    // The section to upload: a JSON object (null when there is none).
    virtual engine::Json GetCloudSaveData() = 0;
    // Applies a downloaded section in memory; the cloud save saves afterwards.
    virtual void ProcessCloudSave(const engine::Json& cloudSaveData) = 0;
};

}  // namespace kinloom
