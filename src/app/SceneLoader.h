#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace kinloom {

// The boot scene's component that moves the player between the lobby and the gameplay scene.
class SceneLoader : public engine::Component {
public:
    enum class SceneType : int32_t { None = 0, Lobby = 1, Game = 2 };
};

}  // namespace kinloom
