#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// Why a unit of energy was spent.
enum class EnergyUsageType : int32_t { None = 0, Quit = 10, Fail = 20 };

class EnergyUsageTypeExtension {
public:
    // "quit", "fail", or "none" for any other value.
    static std::string GetAnalyticName(EnergyUsageType type);
};

}  // namespace kinloom
