#pragma once
#include "engine/Json.h"

namespace kinloom {

// The settings of the game manager's meta managers that ship with the game (Config/game_manager.json): the
// power-up catalogue, the login-reward tables, the skin catalogue and prices, the story lists and the shop
// catalogue. Each manager's LoadSettings reads its own member.
class GameManagerSettings {
public:
    // The parsed file; an empty object (logged) when it cannot be read.
    static engine::Json Shipped();
};

}  // namespace kinloom
