#pragma once
#include <string>

#include "engine/Component.h"

namespace kinloom {

// One building of a town: its identity, hammer price and whether it is built, with the model it was built in.
class Building : public engine::Component {
public:
    std::string BuildingId;
    std::string BuildingName;
    int BuildCost = 0;

    bool IsBuilt() const { return isBuilt; }
    void SetIsBuilt(bool value) { isBuilt = value; }
    // Empty means the "default" model.
    const std::string& BuiltModelName() const { return builtModelName; }
    void SetBuiltModelName(std::string name) { builtModelName = std::move(name); }

private:
    bool isBuilt = false;
    std::string builtModelName;
};

}  // namespace kinloom
