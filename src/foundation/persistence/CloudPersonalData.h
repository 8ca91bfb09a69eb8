#pragma once
#include "foundation/persistence/BasePersonalData.h"
#include "foundation/persistence/ICloudSaveClient.h"

namespace kinloom {

// A record whose cloud section is exactly the JSON object of its file.
class CloudPersonalData : public BasePersonalData, public ICloudSaveClient {
public:
    engine::Json GetCloudSaveData() override;
    // A section the record cannot take is logged and the record keeps its content.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;
};

}  // namespace kinloom
