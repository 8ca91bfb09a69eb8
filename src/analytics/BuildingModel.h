#pragma once
#include <string>

#include "game/PaymentType.h"

namespace kinloom {

// The model picked for a building place of a town, as the town reports it with its choice.
struct BuildingModel {
    std::string Name;
    kinloom::PaymentType PaymentType = kinloom::PaymentType::None;
    // A model only a rewarded advertisement unlocks.
    bool IsExclusive = false;
};

}  // namespace kinloom
