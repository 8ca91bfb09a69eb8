/*
 * Carries a record to and from the cloud by reusing its own Serialize and Deserialize, so a single
 * format serves both.
 */
#include "foundation/persistence/CloudPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "foundation/persistence/PersonalDataManager.h"

namespace kinloom {

engine::Json CloudPersonalData::GetCloudSaveData() {
    auto j = engine::json::Parse(Serialize());
    if (j && j->is_object()) return *j;
    return nullptr;
}

void CloudPersonalData::ProcessCloudSave(const engine::Json& cloudSaveData) {
    try {
        // Deserialize takes text, hence the dump; nothing here writes the file.
        Deserialize(engine::json::Dump(cloudSaveData));
    } catch (const std::exception& e) {
        engine::Log::Error("Load " + std::string(PersonalDataManager::kBaseTypeName) + " error: " + e.what());
    }
}

}  // namespace kinloom
