#pragma once
#include <string>

#include "engine/Json.h"
#include "foundation/util/RandomRangeInt.h"
#include "game/progress/ProgressNodeType.h"

namespace kinloom {

// One main level of the progression configuration: its kind and the level asset it plays.
struct SimpleProgressLevelData {
    ProgressNodeType NodeType = ProgressNodeType::None;
    std::string LevelKey;
    // Carried with the record; nothing reads them.
    float DurationAddPct = 0;
    int DurationConstant = 0;
    bool CanZoomPan = false;
    // How many persons of the first sublevel start placed.
    RandomRangeInt SlottedPersonRange;

    static SimpleProgressLevelData FromJson(const engine::Json& j);
};

}  // namespace kinloom
