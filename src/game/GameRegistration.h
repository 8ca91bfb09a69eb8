#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The views of the game core that are built by key: the energy refill popup (a window) and the menu's energy
// counter (a prefab), both with the shipped energy settings.
class GameRegistration {
public:
    static constexpr const char* EnergyRefillPopupKey = "EnergyRefillPopup";
    static constexpr const char* EnergyViewKey = "EnergyView";

    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
