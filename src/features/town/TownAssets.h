#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace kinloom {

// The town assets the town list names by key, one file each in "Town/<key>.json" (the towns and the
// closing "coming soon" placeholder ship). A file is read when its town is first made; a file refused by
// validation makes no town and logs why.
class TownAssets {
public:
    static constexpr const char* FirstTownKey = "Town_01";
    static constexpr const char* PlaceholderKey = "Town_Soon";
    // The old town screen's towns in town order, the placeholder last.
    static constexpr std::array<const char*, 4> OldTownKeys{FirstTownKey, "Town_02", "Town_03", PlaceholderKey};

    // Every town file that ships, by key, sorted.
    static std::vector<std::string> ShippedKeys();
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
