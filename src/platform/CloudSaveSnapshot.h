#pragma once
#include <string>

#include "engine/Json.h"

namespace kinloom {

// One side of a cloud-save choice: the cloud document (local or from the saved game), with what the conflict
// popup shows of it. An unreadable cloud copy has `readable` false and an empty document.
struct CloudSaveSnapshot {
    engine::Json document = engine::Json::object();
    int level = 0;
    int coins = 0;
    bool readable = true;
    std::string error;
};

}  // namespace kinloom
