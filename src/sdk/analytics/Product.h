#pragma once
#include <string>

#include "engine/Json.h"
#include <vector>

namespace sdk::analytics {

// The publisher analytics client's record of what a purchase or reward contained.
struct Product {
    struct VirtualCurrency {
        std::string name;
        std::string type;
        int amount = 0;
        bool operator==(const VirtualCurrency&) const = default;
    };
    struct Item {
        std::string name;
        std::string type;  // empty for items without a type
        int amount = 0;
        bool operator==(const Item&) const = default;
    };
    std::vector<VirtualCurrency> virtualCurrencies;
    std::vector<Item> items;
    bool operator==(const Product&) const = default;
    bool Empty() const { return virtualCurrencies.empty() && items.empty(); }
    // {"virtualCurrencies": [{"name", "type", "amount"}], "items": [{"name", "type"?, "amount"}]}.
    engine::Json ToJson() const;
};

// What a rewarded action or mission gave.
struct Reward {
    Product product;
    std::string name;
    engine::Json ToJson() const;
};

// A mission of the publisher's vocabulary (a level, a challenge, a live-ops offer step).
struct Mission {
    std::string type;
    std::string name;
    std::string id;
    Reward reward;
    engine::Json ToJson() const;
};

}  // namespace sdk::analytics
