/*
 * Turns a currency and an amount into a price: the currency picks the cost type, and the amount is
 * kept as given, zero or negative included.
 */
#include "features/town/CostItem.h"

namespace kinloom {

namespace {
config::CostType ToCostType(config::CurrencyType currency) {
    switch (currency) {
        case config::CurrencyType::None: return config::CostType::Free;
        case config::CurrencyType::Coin: return config::CostType::Coins;
        case config::CurrencyType::Hammer: return config::CostType::Hammers;
        default: return config::CostType::Ads;
    }
}
}  // namespace

CostItem::CostItem(config::CurrencyType currency, int amount) : Type(ToCostType(currency)), Amount(amount) {}

}  // namespace kinloom
