#pragma once
#include <string>
#include <vector>

namespace kinloom {

// The level assets of the main levels: one engine asset per "level_N" key, made from that level's record of
// the running configuration (its scene, its time limit, a prefab that builds the level from its text).
class LevelAssets {
public:
    // Adds an asset for each "level_N" key the catalogue does not know yet (a test's own stays).
    static void Register(const std::vector<std::string>& levelKeys);
    static bool IsLevelKey(const std::string& key);
};

}  // namespace kinloom
