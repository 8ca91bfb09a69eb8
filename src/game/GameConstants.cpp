/*
 * Picks the Android key and copies it into an owned string.
 */
#include "game/GameConstants.h"

namespace kinloom {

std::string GameConstants::GetConfigKeyIntStartLevelPlatform() { return std::string(ConfigKeyIntStartLevelAndroid); }

}  // namespace kinloom
