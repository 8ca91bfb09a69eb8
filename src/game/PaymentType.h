#pragma once
#include <cstdint>

namespace kinloom {

// How something is paid.
enum class PaymentType : int32_t {
    None = 0,
    TownCurrency = 10,  // hammers
    HardCurrency = 20,  // coins
    SolveCurrency = 30,
    EraserCurrency = 32,
    FreezeCurrency = 34,
    Ads = 40,           // a rewarded advertisement
    RealCurrency = 50,  // an in-app purchase
    Custom1 = 900,
    Custom2 = 910
};

}  // namespace kinloom
