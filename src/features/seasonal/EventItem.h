#pragma once
#include "engine/Component.h"

namespace kinloom {

// A collectible item of a seasonal event that a town can hold at one of its spawn points.
class EventItem : public engine::Component {
public:
    int PoolIndex = -1;
};

}  // namespace kinloom
