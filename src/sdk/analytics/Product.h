#pragma once
#include <string>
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
};

}  // namespace sdk::analytics
