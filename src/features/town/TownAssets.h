#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The town assets the town list names by key: the first town with its buildings, all unbuilt, and the
// closing "coming soon" placeholder without any. Drawn plainly: the town screen lays them out itself.
class TownAssets {
public:
    static constexpr const char* FirstTownKey = "Town_01";
    static constexpr const char* PlaceholderKey = "Town_Soon";

    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
