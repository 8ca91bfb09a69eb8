#pragma once
#include <optional>
#include <set>
#include <string>

#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

// The shop record: the non-consumable products whose whole reward a restore has granted already.
class ShopPersonalData : public CloudPersonalData {
public:
    static constexpr const char* KeyProcessed = "proc_non_consumables";
    // The key earlier builds wrote; read when the record has no KeyProcessed, never written.
    static constexpr const char* KeyProcessedEarlier = "processed_non_consumables";

    std::string FileName() const override { return "Shop.dat"; }
    std::string CloudSaveKey() const override { return "cloud_shop_personal"; }
    std::string Serialize() const override;
    // Without either key the set stays; a value of the wrong type is logged and read as missing.
    void Deserialize(const std::string& value) override;
    // A section that is no object or holds a wrong-typed value is refused whole; the set stays.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    bool IsNonConsumableProcessed(const std::string& productId) const { return ProcessedNonConsumables.contains(productId); }
    // The caller saves.
    void MarkNonConsumableProcessed(const std::string& productId) { ProcessedNonConsumables.insert(productId); }

    std::set<std::string> ProcessedNonConsumables;

private:
    struct Read {
        std::optional<std::set<std::string>> processed;
        std::string wrongType;  // the key whose value could not be taken
    };
    static Read ReadKeys(const engine::Json& j);
};

}  // namespace kinloom
