/*
 * Builds a readable line from a launch outcome, using the result code as an index into a name
 * table.
 */
#include "app/LaunchResult.h"

namespace kinloom {

std::string LaunchResult::ToString() const {
    // The order must follow the values of ResultType, 0 to 5.
    static const char* const kNames[] = {"Success",  "AlreadyRunning", "NoLevelConfig",
                                         "NoEnergy", "NoStoryLevel",   "NoChallengeLevel"};
    const auto index = static_cast<size_t>(Result);
    const char* name = index < std::size(kNames) ? kNames[index] : "Unknown";
    return std::string("Result: ") + name + " Info: " + Info;
}

}  // namespace kinloom
