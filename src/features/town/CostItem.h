#pragma once
#include "foundation/config/EconomySchema.h"

namespace kinloom {

// A price: what is paid and how much.
class CostItem {
public:
    CostItem() = default;
    CostItem(config::CostType type, int amount) : Type(type), Amount(amount) {}
    explicit CostItem(const config::CostData& cost) : Type(cost.Type), Amount(cost.Amount) {}
    // None is free, Coin coins, Hammer hammers; any other currency is paid with an advertisement.
    CostItem(config::CurrencyType currency, int amount);

    bool operator==(const CostItem&) const = default;

    config::CostType Type = config::CostType::Ads;
    int Amount = 0;
};

}  // namespace kinloom
