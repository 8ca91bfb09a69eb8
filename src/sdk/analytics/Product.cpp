/*
 * Builds JSON from nested records: a Mission embeds its Reward's JSON, which in turn embeds its
 * Product's, with empty lists written as empty arrays.
 */
#include "sdk/analytics/Product.h"

#include <nlohmann/json.hpp>

namespace sdk::analytics {
using engine::Json;

Json Product::ToJson() const {
    Json currencies = Json::array(), list = Json::array();
    for (const auto& c : virtualCurrencies) currencies.push_back({{"name", c.name}, {"type", c.type}, {"amount", c.amount}});
    for (const auto& i : items) {
        Json item{{"name", i.name}, {"amount", i.amount}};
        // An item without a type has no "type" key, while a currency's type is written even when
        // empty.
        if (!i.type.empty()) item["type"] = i.type;
        list.push_back(item);
    }
    return Json{{"virtualCurrencies", currencies}, {"items", list}};
}

Json Reward::ToJson() const { return Json{{"product", product.ToJson()}, {"name", name}}; }

Json Mission::ToJson() const { return Json{{"type", type}, {"name", name}, {"id", id}, {"reward", reward.ToJson()}}; }

}  // namespace sdk::analytics
