/*
 * Turns the reason for spending energy into a short text label, with one shared fallback.
 */
#include "game/energy/EnergyUsageType.h"

namespace kinloom {

std::string EnergyUsageTypeExtension::GetAnalyticName(EnergyUsageType type) {
    switch (type) {
    case EnergyUsageType::Quit: return "quit";
    case EnergyUsageType::Fail: return "fail";
    default: return "none";
    }
}

}  // namespace kinloom
