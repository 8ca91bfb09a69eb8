#pragma once
#include <cstdint>

namespace kinloom {

// The kind of a shop product.
enum class ShopItemType : int32_t { None = 0, Bundle = 10, HardCurrency = 20, Other = 900 };

}  // namespace kinloom
