#pragma once
#include <set>
#include <string>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The shop record: the non-consumable products whose reward was granted already.
class ShopPersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "Shop.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    bool IsNonConsumableProcessed(const std::string& productId) const { return _processed.contains(productId); }
    // The caller saves.
    void MarkNonConsumableProcessed(const std::string& productId) { _processed.insert(productId); }

private:
    std::set<std::string> _processed;
};

}  // namespace kinloom
