#pragma once

namespace kinloom {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace kinloom
