#pragma once
#include <string>

#include "game/PaymentType.h"

namespace kinloom {

// The model picked for a building place of a town, as the town reports it with its choice.
struct BuildingModel {
    std::string ModelName;
    kinloom::PaymentType PaymentType = kinloom::PaymentType::None;

    // Any model that has to be paid for, by an advertisement or otherwise; only the base model is free.
    bool IsExclusive() const { return PaymentType != kinloom::PaymentType::None; }
};

}  // namespace kinloom
