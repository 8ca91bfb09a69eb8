#pragma once

namespace kinloom {

// The old generation's town manager: the game core holds it and hands it out without calling it.
class GameTownManager {};

}  // namespace kinloom
