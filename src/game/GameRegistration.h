#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// What the game core builds by key: the energy refill popup (a window) and the menu's energy counter (a prefab),
// both with the shipped energy settings; the root prefab "Prefabs/GameManager", the old boot scene and the
// calendar event's curtain.
class GameRegistration {
public:
    static constexpr const char* EnergyRefillPopupKey = "EnergyRefillPopup";
    static constexpr const char* EnergyViewKey = "EnergyView";

    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
