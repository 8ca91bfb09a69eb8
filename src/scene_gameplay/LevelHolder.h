#pragma once
#include "engine/Component.h"

namespace kinloom {

// The gameplay scene's object under which the level (and a couple level's lines) are created.
class LevelHolder : public engine::Component {};

}  // namespace kinloom
